#pragma once
// The file-types slot of printing tests: PDF sinks over the job's page contexts.

#include "AppModelTestBed.h"

#include "PDFSink.h"

#include <memory>

namespace testbed {

class PdfFileTypes : public TestRasters {
public:
    std::shared_ptr<StackMachineGraphicSink> MakePDFSink(const qk::RectTemplate<double>& rect,
                                                         compat::CGContext* context) override
    {
        return std::make_shared<PDFSink>(
            compat::CGRectMake(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top), context);
    }
};

}  // namespace testbed
