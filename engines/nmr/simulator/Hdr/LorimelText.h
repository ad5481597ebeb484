#pragma once

// The simulator's line source and the readers of its line-oriented command language.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include <locale.h>

namespace Lorimel {

// The simulator's numbers always have a decimal point, whatever the user's locale: while one of
// these lives, the thread reads and writes numbers in the C locale.
class ClassicNumbers {
public:
    ClassicNumbers();
    ~ClassicNumbers();
    ClassicNumbers(const ClassicNumbers&) = delete;
    ClassicNumbers& operator=(const ClassicNumbers&) = delete;

private:
    locale_t previous_;
};

// Process-wide line source: each run replaces it.
extern std::vector<std::string> input_lines;
extern std::size_t current_line;

void set_input_lines(const std::vector<std::string>& lines);
// Replaces the line source with the lines of "input_file.txt" in the current folder (none when
// it cannot be read); returns 0.
int read_input_file();

// Next non-empty line: raw (one trailing newline removed) and cleaned (comment cut, blanks
// folded). After the last line both are "EOF".
void read_line(std::string& raw, std::string& cleaned);
// Reads a line; keyword = first n letters of its first word, upper-cased; cleaned = the rest.
void read_keyword(std::string& raw, std::string& cleaned, std::string& keyword, int n = 4);

// Value readers: 0, or -1 after the error texts. A missing optional value reads as 0.
int read_float(std::string& text, const std::string& raw, const char* name, bool optional, double& value);
int read_integer(std::string& text, const std::string& raw, const char* name, bool optional, int& value);
// Removes a number and the blanks after it from the front of text; error is set when nothing
// could be read (the text is then left as it was).
double next_float(std::string& text, bool& error);
int next_integer(std::string& text, bool& error);
void read_nucleus_name(std::string& text, const std::string& raw, std::string& name);
bool end_line_reached(const std::string& text);

void clean_string(std::string& text);
bool is_blank(const std::string& text);
void convert_to_upper_case(std::string& text, int n = -1);
void remove_first_item(std::string& text);
// Appends value in the format "E17.8" (%17.8e) or "F10.4" (%10.4f); -1 for any other format.
int append_float(std::string& text, double value, const char* format);
void append_integer2(std::string& text, int value);

// Console output of the simulator. Nothing is shown unless a sink is set.
void typeln(const std::string& text);
void set_report_sink(std::function<void(const std::string&)> sink);
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

}  // namespace Lorimel
