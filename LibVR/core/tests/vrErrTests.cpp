/*
 * Follows error objects from construction to disposal: how severity, code and text come from a
 * format or a number, how errors link into chains, and what each kind of sink does with them.
 * Deleting the head releases its chain, so the tests keep track of heads only. Where errors are
 * written out, a non-interactive guard is held and the output is captured for comparison.
 */
#include "vrTestSupport.h"

#include "vrErr.h"
#include "vrGlobals.h"

#include <memory>
#include <new>

TEST(vrErr, SeverityPrefixesAndCodes)
{
    vrErr found(".w.Found %d", 5);
    EXPECT_EQ(2, found.GetSeverity());
    EXPECT_EQ("Found 5", found.GetText());
    EXPECT_EQ("Found %d", found.GetFormat());
    EXPECT_EQ(2001, found.GetCode());

    vrErr planar(2052, 7);
    EXPECT_EQ(2, planar.GetSeverity());
    EXPECT_EQ(2052, planar.GetCode());
    EXPECT_EQ("sp3 stereoatom 7 has a planar environment -- no stereo possible.", planar.GetText());

    vrErr unknown(2009);
    EXPECT_EQ(3, unknown.GetSeverity());
    EXPECT_EQ("Unidentified error", unknown.GetText());

    EXPECT_EQ("<VR Error 2005>", vrErr::GetErrorMsg(2005));
    EXPECT_EQ("Error #5000", vrErr::GetErrorMsg(5000));

    // The severity can ride above the code in one integer: 1 << 25 gives severity 1 here and is
    // masked off again, so the code still reads 2016.
    vrErr info((1 << 25) | 2016);
    EXPECT_EQ(1, info.GetSeverity());
    EXPECT_EQ(2016, info.GetCode());
    EXPECT_EQ("Could not make sense of molecule.", info.GetText());

    // Only a known letter between two dots at the very start is a prefix, in either case.
    // Otherwise the text stays whole at severity 3, as for .x.abc or the unclosed .w. A trailing
    // line break is dropped.
    struct Case {
        const char* format;
        int severity;
        const char* text;
    } cases[] = {
        {".x.abc", 3, ".x.abc"}, {".i.note", 1, "note"}, {".E.bad", 3, "bad"},
        {"a.w.b", 3, "a.w.b"},   {".w", 3, ".w"},        {".w.line\n", 2, "line"},
    };
    for (const Case& c : cases) {
        vrErr made = vrErr(std::string(c.format));
        EXPECT_EQ(c.severity, made.GetSeverity()) << c.format;
        EXPECT_EQ(c.text, made.GetText()) << c.format;
    }

    std::string longArg(2000, 'z');
    EXPECT_EQ("<" + longArg + ">", vrErr("<%s>", longArg.c_str()).GetText());
}

TEST(vrErr, OutsideTextNeverActsAsAFormat)
{
    vrErr* sink = nullptr;
    vrErr** collect = &sink;
    // The string overload of SetFRE takes its text literally: the .w. is not stripped, the
    // severity stays 3, and %s or %n never reaches a formatter.
    SetFRE(collect, std::string(".w.%s %n 50%"));
    ASSERT_NE(nullptr, sink);
    EXPECT_EQ(".w.%s %n 50%", sink->GetText());
    EXPECT_EQ(".w.%s %n 50%", sink->GetFormat());
    EXPECT_EQ(3, sink->GetSeverity());
    delete sink;
}

TEST(vrErr, ChainsCopiesAndKeyMessages)
{
    vrErr* cause = new vrErr(".e.cause %d", 1);
    // Chain puts the new error in front of the one it is called on, so the context is the head and
    // the cause comes last.
    vrErr* head = cause->Chain(".w.context");
    EXPECT_EQ(cause, head->GetNext());
    vrErr copy(*head);
    ASSERT_NE(nullptr, copy.GetNext());
    EXPECT_NE(cause, copy.GetNext());
    EXPECT_EQ("cause 1", copy.GetNext()->GetText());

    // The argument asks for a fallback: with no error marked, true yields the last one and false
    // yields null.
    EXPECT_EQ(cause, head->KeyMessageInErrorChain(true));
    EXPECT_EQ(nullptr, head->KeyMessageInErrorChain(false));
    head->SetKeyMessage(false, 1);
    EXPECT_EQ(head, head->KeyMessageInErrorChain(false));
    cause->SetKeyMessage(true, 1);  // keeps the existing key
    EXPECT_EQ(head, head->KeyMessageInErrorChain(false));
    head->SetKeyMessage(false, -1);
    cause->SetKeyMessage(false, -1);
    EXPECT_EQ(cause, head->KeyMessageInErrorChain(true));  // all marked no: the last
    delete head;
}

TEST(vrErr, SinksCollectDiscardThrowAndShow)
{
    vrErr* chain = nullptr;
    vrErr* b = new vrErr("b");
    vrErr* a = new vrErr("a");
    // A collecting sink pushes at the front, so b followed by a reads a, b. A null error leaves
    // the chain as it was.
    SetFRE(&chain, b);
    SetFRE(&chain, a);
    EXPECT_EQ(a, chain);
    EXPECT_EQ(b, chain->GetNext());
    SetFRE(&chain, static_cast<vrErr*>(nullptr));
    EXPECT_EQ(a, chain);
    EXPECT_TRUE(FREisPointer(&chain));
    EXPECT_FALSE(FREisPointer(nullptr));
    EXPECT_FALSE(FREisPointer(kvrErrDiscard));
    EXPECT_FALSE(FREisPointer(kvrErrThrow));
    delete chain;

    SetFRE(kvrErrDiscard, new vrErr("gone"));  // ASan would report a leak

    try {
        SetFRE(kvrErrThrow, new vrErr(".w.thrown %d", 3));
        FAIL() << "no throw";
    } catch (const vrErr2& e) {
        EXPECT_STREQ("thrown 3", e.what());
    }

    vrPushNonInteractive quiet;
    CaptureVrOut out;
    SetFRE(nullptr, new vrErr("shown"));
    EXPECT_EQ("$>shown\nVarnesse error: shown\n", out.Text());
}

TEST(vrErr, WhatGivesTheKeyMessageElseTheLast)
{
    vrErr* second = new vrErr("second");
    vrErr* first = second->Chain("first");
    // The chain now reads first, second, last. The marked error is neither head nor tail, so
    // what() cannot find it by position alone.
    second->SetNext(new vrErr("last"));
    second->SetKeyMessage(false, 1);
    vrErr2 marked(first);
    EXPECT_STREQ("second", marked.what());
    vrErr2 markedCopy(marked);
    EXPECT_STREQ("second", markedCopy.what());

    vrErr2 plain((new vrErr("inner"))->Chain("outer"));
    EXPECT_STREQ("inner", plain.what());
    vrErr2 copy(plain);
    EXPECT_STREQ("inner", copy.what());
    EXPECT_NE(plain.GetErr(), copy.GetErr());

    vrErr2 none(nullptr);
    EXPECT_STREQ("", none.what());
    // An exception around null has an empty what(), while a copy of it carries a fallback text.
    vrErr2 noneCopy(none);
    EXPECT_STREQ("(Unknown error)", noneCopy.what());

    // ReleaseErr hands the chain over: the exception is left with null and the caller has to
    // delete the result.
    vrErr* taken = plain.ReleaseErr();
    EXPECT_EQ(nullptr, plain.GetErr());
    delete taken;
}

TEST(vrErr, AlertWritesTheChainAndReturnsTheDefault)
{
    vrErr* b = new vrErr("B");
    vrErr* a = b->Chain("A");
    {
        CaptureVrOut out;
        vrPushNonInteractive quiet;
        EXPECT_EQ(16, a->Alert(16, 0, nullptr));
        EXPECT_EQ("$>A\n$>...B\nVarnesse error:\n\tA\n\tB\n", out.Text());
    }
    {
        CaptureVrOut out;
        vrOut.ChangeIndent(4);  // the "$>" lines ignore the indentation
        // Without a user the answer comes from the default. If that is 0 it is derived from the
        // flags: 8 | 1 gives 8, 2 gives 1, 32 | 1 gives 32. A default of 4 is returned even though
        // the flags are just 16.
        EXPECT_EQ(8, b->Alert(8 | 1, 0, nullptr));
        EXPECT_EQ(4, a->Alert(16, 4, nullptr));
        EXPECT_EQ(1, b->Alert(2, 0, nullptr));
        EXPECT_EQ(32, b->Alert(32 | 1, 0, nullptr));
        EXPECT_EQ(0, out.Text().find("$>B\n    Varnesse error: B\n"));
    }
    delete a;
}

TEST(vrErr, AlertCutsLoopingChainsAndShowsEachErrorOnce)
{
    vrErr* b = new vrErr("B");
    vrErr* a = b->Chain("A");
    b->SetNext(a);  // back to the error before it
    EXPECT_FALSE(a->IsValid());
    {
        CaptureVrOut out;
        vrPushNonInteractive quiet;
        a->Alert(16, 0, nullptr);
        EXPECT_EQ("$>A\n$>...B\nVarnesse error:\n\tA\n\tB\n", out.Text());
    }
    // Showing the chain also cut the link that closed the loop.
    EXPECT_EQ(nullptr, b->GetNext());
    EXPECT_TRUE(a->IsValid());

    vrErr* self = new vrErr("self");
    self->SetNext(self);
    vrErr* head = self;
    // The result describes the chain as it was found, so it is false even when the loop has just
    // been cut.
    EXPECT_FALSE(vrErr::ValidateErr(head, true));
    EXPECT_EQ(nullptr, self->GetNext());

    // A longer loop, and the destructor of a looping chain, also end.
    vrErr* c = new vrErr("C");
    c->SetNext(a);
    b->SetNext(c);
    vrErr copy(*a);
    int n = 0;
    for (const vrErr* e = &copy; e; e = e->GetNext())
        ++n;
    EXPECT_EQ(3, n);
    delete self;
    delete a;
}

TEST(vrErr, ValidateCutsBeforeADestroyedError)
{
    // Local storage keeps the memory readable after the explicit destructor call; a deleted heap
    // object could not be inspected.
    alignas(vrErr) unsigned char storage[sizeof(vrErr)];
    vrErr* dead = new (storage) vrErr("dead");
    dead->~vrErr();
    vrErr head("head");
    head.SetNext(dead);
    vrErr* p = &head;
    EXPECT_FALSE(vrErr::ValidateErr(p, false));
    EXPECT_EQ(dead, head.GetNext());
    EXPECT_TRUE(!vrErr::ValidateErr(p, true) && head.GetNext() == nullptr);
    // When the first error itself is destroyed there is no link to cut, so the caller's pointer is
    // set to null instead.
    vrErr* bad = dead;
    EXPECT_FALSE(vrErr::ValidateErr(bad, true));
    EXPECT_EQ(nullptr, bad);
}

TEST(vrErr, SuppressionByFormatOrCode)
{
    vrErr atom3("Atom %d needs a look", 3);
    vrErr atom4("Atom %d needs a look", 4);
    EXPECT_FALSE(atom4.IsSuppressed());
    // Suppression goes by the format, not the finished text, so silencing atom 3 silences atom 4
    // as well.
    atom3.Suppress();
    EXPECT_TRUE(atom4.IsSuppressed());
    EXPECT_FALSE(vrErr("Bond %d needs a look", 1).IsSuppressed());

    vrErr coded(2053, 1);
    coded.Suppress();
    EXPECT_TRUE(vrErr(2053, 9).IsSuppressed());
    EXPECT_EQ("2053", vrErrorList::Key(coded));

    CaptureVrOut out;
    EXPECT_EQ(8, vrErr(2053, 2).Alert(16 | 8, 8, nullptr));  // suppressed: the default, nothing written
    EXPECT_EQ("", out.Text());

    vrErr* tail = new vrErr(2054, 1);
    vrErr both(2052, 1);
    both.SetNext(tail);
    // The key covers the whole chain. Numbers are joined if every error has one, so 2052 and 2054
    // give 20522054; one error made from a format switches the key to the formats.
    EXPECT_EQ("20522054", vrErrorList::Key(both));
    vrErr mixed("x%d", 1);
    mixed.SetNext(new vrErr(2054, 1));
    EXPECT_EQ("x%dTwo bonds about stereoatom %d are collinear -- no stereo possible.", vrErrorList::Key(mixed));
}

TEST(vrErr, NestedQuietSwitches)
{
    int base = vrGlob().m_nonInteractive;
    ASSERT_EQ(0, base);
    {
        // The guard counts instead of setting a flag, so leaving the inner scope keeps the outer
        // one quiet.
        vrPushNonInteractive outer;
        EXPECT_EQ(1, vrGlob().m_nonInteractive);
        {
            vrPushNonInteractive inner;
            EXPECT_EQ(2, vrGlob().m_nonInteractive);
        }
        EXPECT_EQ(1, vrGlob().m_nonInteractive);
    }
    EXPECT_EQ(0, vrGlob().m_nonInteractive);
}

TEST(vrErr, ShowAndDeleteThrowsWhenAskedToStop)
{
    vrPushNonInteractive quiet;
    CaptureVrOut out;
    EXPECT_EQ(16, vrShowAndDelete("plain %s", "text"));
    // The default of 1 becomes the answer, and the call then throws the error instead of
    // returning.
    ThrownError e = CatchVrErr([] { vrShowAndDelete(new vrErr("stop"), 1 | 2, 1); });
    EXPECT_TRUE(e.thrown);
    EXPECT_EQ("stop", e.text);
}
