#pragma once
// SVG is written by a converter program of the supporting files, "convert_svg": it takes the
// ZVXML text on its standard input and writes the SVG text on its standard output. Whether SVG
// export is offered at all is IsSVGSavingAvailable's answer (no, on this platform).

#include <memory>
#include <string>

class FileReference;

// The converter among the supporting folders of the items search path; empty when none.
std::shared_ptr<FileReference> GetSVGConverterExecutable();

// The converter's SVG for the ZVXML text. Throws std::runtime_error with the converter's own
// error output (anything it writes there counts as failure), "A required file is missing."
// without a converter, or "Conversion faild for unknown reason." when it writes nothing.
std::string ConvertZVXMLToSVG(const std::string& zvxml);

// Runs a program with no arguments, feeding it the input and collecting both outputs; none of
// the three streams waits for the others. False, with the reason, when it cannot be started.
bool RunWithPipes(const std::string& program, const std::string& input, std::string& out, std::string& err,
                  std::string& reason);
