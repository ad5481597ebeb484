#pragma once
// Text services of name assembly: the kinds of enclosing marks and the choice of the kind that
// wraps a piece of a name, the lambda descriptor, and the alphanumerical order of substituent
// names that reads through their italic, superscript and subscript markup.

#include <string>
#include <vector>

struct ENCLOSING_MARK {
    const char* open;
    const char* close;
    int next;

    // 0 "(", 1 "[", 2 "{"; 3 for any other character.
    static int GetType(char c);
    // The kind that nests around the kind while nested marks are on; 0 otherwise.
    static int GetNextType(int kind);
    // Null for a kind outside 0 to 2.
    static const char* GetOpen(int kind);
    static const char* GetClose(int kind);
};

extern const ENCLOSING_MARK enclosing_marks[3];
// The order of punctuation in alphanumerical sorting.
extern const char nonalphanumerical[];

// The last ")", "]" or "}" of the text, or null.
const char* GetLastCloseParen(const char* text);
// The kind of mark to wrap around a text whose outermost marks are the two characters; the two
// texts are searched for parentheses.
int GetEnclosingMarkType(const char* first, const char* second, char outermostOpen, char outermostClose);
int GetEnclosingMarkType(const std::string& text);

// "lambda", or the Symbol-font l while markup is on.
std::string GetLambdaPrefix();
// The lambda prefix with the bonding number (superscript while markup is on).
void GetLambda(int bondingNumber, std::string& text);

// Consumes one markup tag at the position: italic (0), superscript (1) and subscript (2) are
// pushed when there is room for their content, their closing tags pop.
void ProcessTags(const std::string& text, int& position, std::vector<int>& open);

// The key a substituent is put in alphabetical order by: a compound prefix's own enclosing marks,
// locants and italic parts do not count ("[(methylamino)methyl]" stands under m, after ethyl).
// Names without enclosing marks are their own key; others keep their whole text after the letters
// so that different names stay apart.
std::string SNCitationOrderKey(const std::string& alphabetizationName);
// The letters a compound prefix is ordered by: no enclosing marks, locants, hyphens or markup,
// and no italic descriptors ("<i>tert</i>", "<i>N</i>").
std::string SNLettersOfCompoundPrefix(const std::string& text);
// Prefixes written in front of a parent name: a parent that begins with a locant, indicated
// hydrogen or a bracket is set off by a hyphen ("N-methyl-1H-indol-5-amine").
std::string SNPrefixedName(const std::string& prefixes, const std::string& parent);
// Whether a prefix cited with a multiplier or after a locant-free position is enclosed: it holds
// locants, punctuation or spaces; an italic descriptor ("<i>tert</i>-") does not count.
bool SNNeedsEnclosing(const std::string& word);
// A group word cited `count` times (2 or more): a compound word (one that needs marks or is
// substituted) after "bis", "tris" ... in marks ("bis(chloromethyl)"), a simple one after "di",
// "tri" ... ("diethyl", "di-<i>tert</i>-butyl").
std::string SNMultipliedWord(int count, const std::string& word, bool compound);
// Whether a word is one enclosed unit, "(...)", and not a compound one that opens with marks
// ("(4-chlorophenyl)methyl", "(2-hydroxyphenyl)(phenyl)methyl").
bool WhollyEnclosed(const std::string& word);
// Whether a name, its italic markup dropped, cites an R, S, r, s, E or Z descriptor (one that a
// stand-in copy's other ranks could turn).
bool SNNameCitesDescriptorLetter(const std::string& name);
// Whether it cites an E or Z.
bool SNNameCitesDoubleBondLetter(const std::string& name);
// A name without its parenthesized lists of configuration descriptors ("(4<i>S</i>,6<i>R</i>)-")
// and the hyphen after each.
std::string SNNameWithoutStereoDescriptors(const std::string& name);
// Of two names alike but for their descriptors (of two groups alike drawn flat, either the
// parent), the one (0 or 1) whose parent takes the senior descriptors: at the first place where
// they differ Z before E and R before S (r before s), then the one that cites its first
// descriptor sooner (the parent's marker before a prefix's); -1 where they read alike.
int SNPreferredByDescriptors(const std::string& a, const std::string& b);

// The ylidene group of a ketone's skeleton, named from the ketone with the same locants
// ("cyclohexane-1,4-dione": "cyclohexane-1,4-diylidene"); empty unless the name ends in plain
// locants, one for each of the `count` ketones, and that one suffix.
std::string SNYlideneNameOfKetone(const std::string& ketone, int count);

struct AlphaNumericalSort {
    bool operator()(const std::string& a, const std::string& b) const;
};
