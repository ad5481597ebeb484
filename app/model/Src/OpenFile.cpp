/*
 * Reads a file from disk onto a document's main page and settles which file, type and name the
 * document carries afterwards. ZVOpenFile drives this: it picks a working type, loads the bytes,
 * lets their signature correct file->type, tries the picture reader and, without success there,
 * passes the bytes to PasteFrom. The byte tests keep no state and judge just the bytes they are
 * given; the Check functions feed them from a file they open and close themselves. ReadSpectrum is
 * a separate entry that takes a stream and pastes up to five spectra, or none on failure.
 */
#include "OpenFile.h"

#include "CwFile.h"
#include "Document.h"
#include "DocumentFiles.h"
#include "ErrorReporting.h"
#include "FileTypes.h"
#include "Page.h"
#include "PasteFrom.h"
#include "ResourceStrings.h"
#include "SpectrumReader.h"
#include "UndoCommand.h"
#include "ZvFileTypeService.h"
#include "ZvPreferenceService.h"
#include "ZvSelectionService.h"
#include "ZvShellService.h"
#include "ZvTableService.h"
#include "ZvTextObjectService.h"
#include "ZvToolService.h"
#include "compatErrorLog.h"

#include <algorithm>
#include <cctype>
#include <istream>
#include <iterator>
#include <memory>
#include <new>
#include <sstream>
#include <vector>

namespace {

constexpr FinderFileType kEPSF = FileTypeCode("EPSF");
constexpr FinderFileType kFASTA = FileTypeCode("FAST");
constexpr FinderFileType kTextFileType = FileTypeCode("TEXT");

bool StartsWith(std::string_view bytes, std::string_view prefix)
{
    return bytes.size() >= prefix.size() && bytes.substr(0, prefix.size()) == prefix;
}

bool OneOf(FinderFileType type, std::initializer_list<FinderFileType> codes)
{
    return std::find(codes.begin(), codes.end(), type) != codes.end();
}

bool IsPictureRoadType(FinderFileType type)
{
    return OneOf(type,
                 {FileTypeCode("EPSF"), FileTypeCode("EPSI"), FileTypeCode("EPSP"), FileTypeCode("EPST"),
                  FileTypeCode("PDF "), FileTypeCode("PICT"), FileTypeCode("clpp")});
}

bool IsStationeryCode(FinderFileType type) { return OneOf(type, {FileTypeCode("sVTS"), FileTypeCode("sVTT")}); }

// The first bytes of the file, at most limit, with the file closed again; false on any failure.
bool ReadHead(CwFile* file, std::size_t limit, std::string& head)
{
    // A null file, a failed open, an empty file and a failed read all give false, so callers need
    // no checks of their own before asking.
    if (file == nullptr)
        return false;
    file->SetForWriting(false);
    if (file->Open(0) != 0)
        return false;
    std::int64_t size = 0;
    bool ok = file->GetDataForkSize(&size) == 0 && size > 0;
    if (ok) {
        // The buffer is sized before the read, since Read is given just the string: a 100-byte
        // file with a limit of 256 yields a 100-byte head.
        head.assign(std::min<std::size_t>(static_cast<std::size_t>(size), limit), '\0');
        ok = file->Read(head) == 0;
    }
    file->Close();
    return ok;
}

// Closes the file unless it became the document's current one (which may be a copy of it).
void CloseUnlessCurrent(Document& document, CwFile& file)
{
    // The test is on the address, so a document holding a copy of the file does not count, and the
    // caller's own CwFile is then closed.
    if (document.GetCurFile() == &file)
        return;
    if (file.IsDataForkOpen() && file.TestExist() == 0)
        file.Close();
}

}  // namespace

// Gives the type that the leading bytes prove, or 0 when none matches, which ZVOpenFile takes as
// leave to go on with the type it already has.
FinderFileType SignatureFileType(std::string_view bytes)
{
    if (StartsWith(bytes, "%!PS"))
        return kEPSF;
    if (StartsWith(bytes, "%PDF"))
        return FileTypeCode("PDF ");
    // Plain char may be signed, in which case byte 0xFF would compare as -1; the casts make the
    // comparison hold on every platform.
    if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xD8)
        return FileTypeCode("JPEG");
    if (StartsWith(bytes, "GIF87a") || StartsWith(bytes, "GIF89a"))
        return FileTypeCode("GIFf");
    // At least one byte must follow the eight of the signature, so a file holding nothing but the
    // signature is not taken for a picture.
    if (bytes.size() >= 9 && StartsWith(bytes, std::string_view("\x89PNG\r\n\x1A\n", 8)))
        return FileTypeCode("PNGf");
    // The explicit length of 4 matters: both marks contain a zero byte, at which a view made from
    // the bare literal would end, leaving "MM" to match ordinary text.
    if (bytes.size() >= 5 &&
        (StartsWith(bytes, std::string_view("II\x2A\0", 4)) || StartsWith(bytes, std::string_view("MM\0\x2A", 4))))
        return FileTypeCode("TIFF");
    return 0;
}

bool LooksLikeFASTA(std::string_view bytes)
{
    // Leading blanks and line breaks are skipped, so "\n >seq1" qualifies; empty or all-blank
    // input reaches the end and does not.
    const auto first =
        std::find_if(bytes.begin(), bytes.end(), [](char c) { return !std::isspace(static_cast<unsigned char>(c)); });
    return first != bytes.end() && *first == '>';
}

// Starts by assuming both nucleotide alphabets and strikes out each one that a letter contradicts.
// ">s" followed by a line "ACGT" loses RNA at the T and gives DNA; "ACGU" gives RNA; "MKV" loses
// both and gives AA1. Letters common to both, or no letters at all, give DNA because it is tested
// first.
std::string FASTAKindOf(std::string_view bytes)
{
    bool dna = true;
    bool rna = true;
    bool header = false;
    bool lineStart = true;
    for (const char c : bytes) {
        if (c == '\r' || c == '\n') {
            lineStart = true;
            header = false;
            continue;
        }
        if (lineStart && c == '>')
            header = true;
        // Blanks keep the line at its start, so an indented '>' still opens a header, while one
        // after other text does not.
        lineStart = lineStart && std::isspace(static_cast<unsigned char>(c));
        // Header text must not count, as its letters would nearly always rule out both alphabets;
        // digits, gaps and other non-letters are passed over too.
        if (header || !std::isalpha(static_cast<unsigned char>(c)))
            continue;
        const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        dna = dna && std::string_view("ACGTN").find(upper) != std::string_view::npos;
        rna = rna && std::string_view("ACGUN").find(upper) != std::string_view::npos;
    }
    return dna ? "DNA" : rna ? "RNA" : "AA1";
}

bool IsZelvaneContent(std::string_view head)
{
    head = head.substr(0, 256);
    if (StartsWith(head, "VjZV0100"))
        return true;
    if (head.size() >= 2 && head[0] == 'V' && head[1] >= 0x31 && head[1] <= 0x61)
        return true;
    return StartsWith(head, "<?xml") && head.find("<ZVXML") != std::string_view::npos;
}

bool IsJCampContent(std::string_view head)
{
    // Lowercasing a copy makes the search blind to case; the view itself cannot be changed.
    std::string lower(head.substr(0, 512));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    std::size_t found = lower.find("##jcamp-dx");
    if (found == std::string::npos)
        found = lower.find("##jcampdx");
    if (found == std::string::npos)
        return false;
    // The label must open a line. In "##TITLE=x\n##JCAMP-DX=4.24" it is found at 10 and the
    // character at 9 is a line feed, so it counts; a mention in the middle of a line does not.
    return found == 0 || lower[found - 1] == '\n' || lower[found - 1] == '\r';
}

bool CheckZelvaneByExt(CwFile* file)
{
    std::string head;
    return ReadHead(file, 256, head) && IsZelvaneContent(head);
}

bool CheckJCamp(CwFile* file)
{
    std::string head;
    return ReadHead(file, 512, head) && IsJCampContent(head);
}

// Loads the whole file into bytes and leaves the file closed on every return after a successful
// open. The result is 0 or an error code.
std::int16_t ReadFileBuffer(CwFile* file, std::string& bytes, std::uint64_t limit)
{
    file->SetForWriting(false);
    if (const OSErr opened = file->Open(0); opened != 0)
        return opened;
    std::int64_t size = 0;
    if (const OSErr sized = file->GetDataForkSize(&size); sized != 0) {
        file->Close();
        return sized;
    }
    // A negative size turns into a huge unsigned number here and so fails the same limit test as a
    // file that is too large.
    bool grown = static_cast<std::uint64_t>(size) <= limit;
    if (grown) {
        try {
            bytes.clear();
            bytes.resize(static_cast<std::size_t>(size), '\0');
        } catch (const std::exception&) {
            grown = false;  // no memory for it: reported below as a file too large
        }
    }
    if (!grown) {
        bytes.clear();
        const std::string message =
            Rsrc_GetString(531, file->GetName(), Rsrc_GetString(532), "exceeds the maximum size supported", "");
        file->Close();
        return AppStringErr(message);
    }
    const OSErr status = file->Read(bytes);
    file->Close();
    return status;
}

// Returns 0 once the spectra are on the page and spread out vertically, 528 when the data holds
// none, or the code AppStringErr gives for the reader's message.
std::int16_t ReadSpectrum(Page* page, std::istream& in)
{
    page->GetDocument()->NothingLassoed();
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::unique_ptr<SpectrumReader> reader = ZvServices::Tables()->MakeSpectrumReader();
    if (!reader->ReadFromMemory(bytes))
        return AppStringErr(reader->ErrorString());
    const int count = reader->CountSpectra();
    if (count <= 0)
        return 528;
    std::vector<ZVObject*> pasted;
    for (int i = 0; i < std::min(count, 5); ++i) {
        ZVObject* spectrum = nullptr;
        {
            // Undo is held off for the paste alone; the block ends it before the result is
            // examined.
            UndoDisabler quiet(page->GetDocument());
            spectrum = reader->PasteSpectrum(*page, i, 1);
        }
        if (spectrum == nullptr) {
            // A file that fails part way adds nothing: the page stays as it was.
            const std::string message = reader->ErrorString();
            // Taking back the earlier spectra must leave no undo record either, hence a second
            // disabler around the deletions.
            UndoDisabler quiet(page->GetDocument());
            for (ZVObject* made : pasted)
                made->Delete();
            return AppStringErr(message);
        }
        pasted.push_back(spectrum);
    }
    ZvServices::Tools()->DistributePictLikeThingsVertically(*page, pasted);
    return 0;
}

// Returns 0 on success. The file's type may be changed along the way, and on success the
// document's current file, type, stationery file and modified state are all settled here.
std::int16_t ZVOpenFile(Document* document, CwFile* file, bool keepName, FinderFileType type)
{
    ZvServices::TextObjects()->GetGenericFile();
    UndoDisabler quiet(document);

    if (type == 0)
        type = ExtensionMap(file->GetName()).fileType;
    // A type the file already has wins over the one passed in or found from the extension; those
    // just fill a gap.
    if (file->type == 0 && type != 0)
        file->type = type;
    FinderFileType working = file->type;

    std::string content;
    if (const std::int16_t read = ReadFileBuffer(file, content); read != 0)
        return read;
    std::int16_t result = -50;
    // Taken now because the picture branch below renames the document, and stationery opened with
    // keepName needs the earlier name back.
    const std::string keptName = keepName ? document->GetName() : std::string();

    // A signature changes file->type but not working. A file typed TEXT that begins with "GIF89a"
    // becomes GIFf, which is not on the picture list, so PasteFrom still receives TEXT as the
    // type.
    if (const FinderFileType sniffed = SignatureFileType(content); sniffed != 0) {
        file->type = sniffed;
    } else if ((working == 0 || working == kTextFileType) && LooksLikeFASTA(content)) {
        // No extension or signature names sequence files: plain text that begins as one is read
        // as one.
        file->type = kFASTA;
        working = kFASTA;
    }

    if (IsPictureRoadType(file->type)) {
        document->SetName(file->GetName());
        result = ZvServices::FileTypes()->OpenPictFile(*document->GetMainPage(), *file);
    }
    // PostScript the picture reader did not take goes on to PasteFrom under its former type, so
    // the EPSF mark set from the signature is withdrawn.
    if (StartsWith(content, "%!PS") && result != 0)
        file->type = working;

    // Starts as the working type and is handed to PasteFrom by address, so the reader can report
    // another type to save under; after the picture route it stays as it is.
    FinderFileType saveType = working;
    if (result != 0) {
        // The sequence reader takes the kind of sequence as its name.
        const std::string name = working == kFASTA ? FASTAKindOf(content) : file->GetFullPathName();
        try {
            result = PasteFrom(document->GetMainPage(), content, name, working, false,
                               IsFileTypeWithCoordinates(working) ? 3 : 0, &saveType, false);
        } catch (const MissingService&) {
            // A part that is not built is no fault of the file: say which.
            throw;
        } catch (const NotBuilt&) {
            throw;
        } catch (...) {
            compat::LogCurrentError("reading " + file->GetFullPathName());
            result = 535;
        }
    }

    if (result == 0) {
        document->SetCurFile(*file);
        // A type that cannot be written back leaves the document without a current file and with
        // type 0, so it is not tied to a file it could not save.
        if (IsResavableFileType(saveType)) {
            document->SetFileType(saveType);
        } else {
            document->SetCurFile(std::unique_ptr<CwFile>());
            document->SetFileType(0);
        }
        // A stationery code has to survive this step, because the recent-files test further down
        // reads file->type.
        if (!IsStationeryCode(file->type))
            file->type = saveType;
        if (OneOf(saveType,
                  {FileTypeCode("ZT20"), FileTypeCode("ZT21"), FileTypeCode("ZT35"), FileTypeCode("ZVTS"),
                   FileTypeCode("ZvxM")})) {
            bool stationery = false;
            // A failed query counts as not being stationery, and the document opens as an ordinary
            // one.
            if (file->TestStationery(&stationery) != 0 || !stationery) {
                document->SetFileType(saveType);
            } else {
                if (file->IsDataForkOpen() && file->TestExist() == 0)
                    file->Close();
                // The stationery copy must be made before the current file is dropped below, since
                // that file is its preferred source.
                if (CwFile* current = document->GetCurFile())
                    document->SetStationeryFile(std::make_unique<CwFile>(*current));
                else
                    document->SetStationeryFile(std::make_unique<CwFile>(*file));
                if (!keepName && !document->IsTemplate() &&
                    ZvServices::Preferences()->GetPrefBool("openingStationeryChangesDefault"))
                    SaveLastStationeryPad(document->GetStationeryFile());
                // Without a current file the new document is detached from the stationery it came
                // from.
                document->SetCurFile(std::unique_ptr<CwFile>());
                if (keepName)
                    document->SetName(keptName);
                else
                    document->Untitled(13);
            }
        }
        ZvServices::Selection()->ClearUndoStack(*document);
        if (!IsStationeryCode(file->type))
            ZvServices::Shell()->MRU_AddItem(*file);
        // Comes after all the loading, since adding an object marks the document modified; a
        // freshly opened document must not look edited.
        document->ClearModified();
    } else {
        document->SetCurFile(std::unique_ptr<CwFile>());
        // For a type that cannot be reopened, 536 replaces whatever error the readers gave.
        if (working != 0 && !IsReopenableFileType(working))
            result = 536;
    }
    CloseUnlessCurrent(*document, *file);
    return result;
}
