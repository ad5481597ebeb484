// Chemical Markup Language: documents read into exchange trees (ffReadCML.cpp) and exchange
// trees written as CML (ffWriteCML.cpp).
#pragma once

#include <cstdint>
#include <istream>
#include <map>
#include <memory>
#include <string>

#include "CXmlDoc.h"
#include "ZVXDocument.h"

class ZVXFragment;
class ZVXNode;
class ZVXObject;

class CMLFile {
public:
    // CML id texts to exchange ids, and exchange ids to the nodes made for them.
    using IDMap = std::map<std::string, std::int32_t>;
    using NodeMap = std::map<std::int32_t, ZVXNode*>;

    // Parses the whole stream. Malformed XML does not throw here: the conversion reports it.
    // The conversion makes at most recordBudget atoms, bonds and other items, and the parse
    // keeps no more elements than such a document needs: a larger one is refused as too large.
    explicit CMLFile(std::istream& in, long recordBudget = kDefaultRecordBudget);
    // Builds the CML element tree of the structures on the document's first page; the tree
    // passed stays the caller's and is not changed.
    explicit CMLFile(const ZVXObject* object);
    CMLFile(const CMLFile&) = delete;
    CMLFile& operator=(const CMLFile&) = delete;
    ~CMLFile();

    // A new document (one page, one fragment per molecule) that the caller owns; null when no
    // XML document is held. Throws ffTextError (line -1) when the XML did not parse. An empty
    // stream gives a document with an empty page.
    std::unique_ptr<ZVXDocument> MakeDocument() const;

    // The CML text with the line ending, or an empty text when nothing was built.
    std::string str(EOLIndex eol = kDefaultEOL) const;

    // Reading steps; counter holds the last exchange id made.
    void GenerateZVXTree(ZVXObject* page, std::int64_t& counter) const;
    std::unique_ptr<ZVXFragment> BuildZVXFragment(const CXmlNode* molecule, IDMap& ids, NodeMap& nodes,
                                                  std::int64_t& counter) const;
    std::unique_ptr<ZVXNode> BuildZVXNode(const CXmlNode* atom, IDMap& ids, NodeMap& nodes,
                                          std::int64_t& counter) const;
    std::unique_ptr<ZVXNode> BuildOneZVXNode(std::int32_t id, const std::string& x2, const std::string& y2,
                                             const std::string& x3, const std::string& y3, const std::string& z3,
                                             const std::string& elementType, const std::string& formalCharge,
                                             const std::string& hydrogenCount, const std::string& isotope,
                                             NodeMap& nodes, std::int64_t& counter) const;

    // Writing step: fills one "molecule" element from one fragment.
    void ReadFragment(CXmlNode* molecule, const ZVXObject* fragment) const;

    // The length, in points, at which a CML distance of 1.523 is drawn.
    double bondLength;

    // Far more than real files hold.
    static constexpr long kDefaultRecordBudget = 1000000;
    long recordBudget = kDefaultRecordBudget;

private:
    // Draws on the budget for count more atoms or bonds of one conversion.
    void Spend(long count) const;

    std::unique_ptr<CXmlDoc> mDocument;
    mutable long mRecords = 0;
};
