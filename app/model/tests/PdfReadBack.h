#pragma once
// What tests of PDF output ask of the PDF written: its pages and their media boxes, its pages
// rendered at one pixel per point, and its text, judged by ghostscript; the print tests also ask
// the PDF utilities (pdfinfo, pdftotext), a second reader of the same file.

#include "CommandOutput.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace testbed {

class PdfReadBack {
public:
    // The PDF's bytes go to a scratch file of their own.
    explicit PdfReadBack(const std::string& data)
    {
        static int counter = 0;
        m_path = (std::filesystem::temp_directory_path() /
                  ("tolvarine-pdf-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".pdf"))
                     .string();
        std::ofstream(m_path, std::ios::binary) << data;
    }
    ~PdfReadBack()
    {
        std::error_code ignored;
        std::filesystem::remove(m_path, ignored);
        std::filesystem::remove(m_path + ".ppm", ignored);
    }
    PdfReadBack(const PdfReadBack&) = delete;
    PdfReadBack& operator=(const PdfReadBack&) = delete;

    const std::string& Path() const { return m_path; }

    // The number of pages ghostscript counts (-1 when it cannot read the file).
    int Pages() const
    {
        const std::string out = CommandOutput("gs -q -dNODISPLAY -dNOSAFER -dBATCH -c \"(" + m_path +
                                              ") (r) file runpdfbegin pdfpagecount = quit\" 2>/dev/null");
        try {
            return std::stoi(out);
        } catch (...) {
            return -1;
        }
    }
    // The page count pdfinfo reports (-1 when it cannot read the file).
    int PdfinfoPages() const
    {
        const std::string out = CommandOutput("pdfinfo '" + m_path + "' 2>/dev/null");
        std::smatch match;
        const std::regex pages(R"((?:^|\n)Pages:\s+(\d+))");
        return std::regex_search(out, match, pages) ? std::stoi(match[1]) : -1;
    }
    // The text pdftotext extracts.
    std::string PdftotextText() const { return CommandOutput("pdftotext '" + m_path + "' - 2>/dev/null"); }
    // The media boxes' widths and heights in points, in page order.
    std::vector<std::pair<double, double>> MediaBoxes() const
    {
        std::ifstream in(m_path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const std::string data = text.str();
        std::vector<std::pair<double, double>> boxes;
        const std::regex box(R"(/MediaBox\s*\[\s*([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s*\])");
        for (std::sregex_iterator it(data.begin(), data.end(), box), end; it != end; ++it)
            boxes.emplace_back(std::stod((*it)[3]) - std::stod((*it)[1]), std::stod((*it)[4]) - std::stod((*it)[2]));
        return boxes;
    }
    // The text of the pages as ghostscript extracts it.
    std::string Text() const
    {
        return CommandOutput("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=txtwrite -sOutputFile=- '" + m_path +
                             "' 2>/dev/null");
    }
    // The page (from 1) rendered on white at 72 dots per inch: each pixel's 0xRRGGBB, row by row.
    struct Raster {
        int width = 0;
        int height = 0;
        std::vector<std::uint32_t> pixels;
        std::uint32_t At(int x, int y) const
        {
            return x >= 0 && y >= 0 && x < width && y < height ? pixels[static_cast<std::size_t>(y * width + x)]
                                                               : 0xFFFFFFFFu;
        }
    };
    Raster Render(int page) const
    {
        const std::string ppm = m_path + ".ppm";
        CommandOutput("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=ppmraw -r72 -dFirstPage=" + std::to_string(page) +
                      " -dLastPage=" + std::to_string(page) + " -sOutputFile='" + ppm + "' '" + m_path +
                      "' 2>/dev/null");
        Raster raster;
        std::ifstream in(ppm, std::ios::binary);
        std::string magic;
        int maxValue = 0;
        // The header's fields, past comment lines.
        const auto field = [&in]() {
            std::string token;
            while (in >> token && token[0] == '#')
                std::getline(in, token);
            return token;
        };
        magic = field();
        try {
            raster.width = std::stoi(field());
            raster.height = std::stoi(field());
            maxValue = std::stoi(field());
        } catch (...) {
            return {};
        }
        in.get();
        if (magic != "P6" || maxValue != 255 || raster.width <= 0 || raster.height <= 0)
            return {};
        std::vector<unsigned char> bytes(static_cast<std::size_t>(raster.width) * raster.height * 3);
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        raster.pixels.resize(bytes.size() / 3);
        for (std::size_t i = 0; i < raster.pixels.size(); ++i)
            raster.pixels[i] =
                (std::uint32_t(bytes[3 * i]) << 16) | (std::uint32_t(bytes[3 * i + 1]) << 8) | bytes[3 * i + 2];
        return raster;
    }

private:
    std::string m_path;
};

}  // namespace testbed
