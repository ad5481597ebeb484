#include "qkBase64.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

// Encodes into a string, checking the count and the trailing zero byte.
std::string Encode(const std::string& data, unsigned int lineLength)
{
    char* out = nullptr;
    const long n = qkBase64Encode_Ext(data.data(), static_cast<long>(data.size()), out, lineLength);
    std::unique_ptr<char[]> owned(out);
    EXPECT_NE(out, nullptr);
    EXPECT_EQ(out[n], '\0');
    return std::string(out, static_cast<size_t>(n));
}

// Decodes into a string; "<none>" when nothing was allocated.
std::string Decode(const std::string& text)
{
    char* out = nullptr;
    const long n = qkBase64Decode(text.data(), static_cast<long>(text.size()), out);
    std::unique_ptr<char[]> owned(out);
    if (!out)
        return n == 0 ? "<none>" : "<count without buffer>";
    EXPECT_EQ(out[n], '\0');
    return std::string(out, static_cast<size_t>(n));
}

std::string ReadFile(const std::string& name)
{
    std::ifstream in(std::string(TOLVARINE_TEST_DATA) + "/base64/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Without(std::string text, const char* chars)
{
    text.erase(std::remove_if(text.begin(), text.end(),
                              [&](char c) { return std::string(chars).find(c) != std::string::npos; }),
               text.end());
    return text;
}

}  // namespace

TEST(Base64, Padding)
{
    EXPECT_EQ(Encode("M", 0), "TQ==");
    EXPECT_EQ(Encode("Ma", 0), "TWE=");
    EXPECT_EQ(Encode("Man", 0), "TWFu");
    EXPECT_EQ(Encode("", 0), "");
    EXPECT_EQ(Encode("", 64), "");
    EXPECT_EQ(Encode(std::string("\xfb\xff\xbf", 3), 0), "+/+/");
}

TEST(Base64, LineBreaks)
{
    const std::string b48(48, 'x'), b49(49, 'x');
    const std::string line(64, 'e');

    const std::string e48 = Encode(b48, 64);
    ASSERT_EQ(e48.size(), 66u);
    EXPECT_EQ(e48.substr(64), "\r\n");

    const std::string e49 = Encode(b49, 64);
    ASSERT_EQ(e49.size(), 72u);
    EXPECT_EQ(e49.substr(64, 2), "\r\n");
    EXPECT_EQ(e49.substr(66), "eA==\r\n");

    // 66 is rounded down to 64 characters a line.
    EXPECT_EQ(Encode(b49, 66), e49);
    // Only the low 16 bits of the line length count.
    EXPECT_EQ(Encode(b49, 0x10040), e49);

    // Lengths below 4 never break lines.
    for (unsigned int width : {0u, 1u, 2u, 3u, 0x10000u}) {
        const std::string e = Encode(std::string(300, 'q'), width);
        EXPECT_EQ(e.size(), 400u) << width;
        EXPECT_EQ(e.find('\r'), std::string::npos) << width;
    }

    // A last line filled by the padding group still ends once.
    EXPECT_EQ(Encode(std::string(5, 'z'), 8), "enp6eno=\r\n");
    EXPECT_EQ(Encode(std::string(8, 'z'), 8), "enp6enp6\r\neno=\r\n");
    EXPECT_EQ(Encode(std::string(4, 'z'), 8), "enp6eg==\r\n");
}

TEST(Base64, MatchesCoreutils)
{
    for (const char* stem : {"all-bytes", "one", "two", "sentence", "random-1000"}) {
        const std::string data = ReadFile(std::string(stem) + ".bin");
        const std::string expected = ReadFile(std::string(stem) + ".b64");  // 64 a line, LF ends
        ASSERT_FALSE(data.empty()) << stem;
        EXPECT_EQ(Without(Encode(data, 64), "\r"), expected) << stem;
        EXPECT_EQ(Encode(data, 0), Without(expected, "\n")) << stem;
        EXPECT_EQ(Decode(expected), data) << stem;
        EXPECT_EQ(Decode(Encode(data, 72)), data) << stem;
    }
}

TEST(Base64, DecodingIsLenient)
{
    const std::string plain = "QmVuemVuZQ==";
    EXPECT_EQ(Decode(plain), "Benzene");
    EXPECT_EQ(Decode("QmVu\r\nemVu\r\nZQ==\r\n"), "Benzene");
    EXPECT_EQ(Decode(" QmVu emVu\tZQ"), "Benzene");
    EXPECT_EQ(Decode("QmVuemVuZQ"), "Benzene");  // no padding
    EXPECT_EQ(Decode("QmVuemVuZQ="), "Benzene");
    EXPECT_EQ(Decode("TWE"), "Ma");
    EXPECT_EQ(Decode("T"), "");  // a single leftover value is dropped
    // Padding in the middle is skipped and decoding goes on.
    EXPECT_EQ(Decode("TQ==TWFu"), Decode("TQTWFu"));
    EXPECT_EQ(Decode("TQ==TWFu").size(), 4u);
}

TEST(Base64, RefusedText)
{
    char sentinel = 0;
    char* out = &sentinel;
    EXPECT_EQ(qkBase64Decode("TQ*=", 4, out), 0);
    EXPECT_EQ(out, &sentinel);
    EXPECT_EQ(qkBase64Decode("TQ\x80=", 4, out), 0);
    EXPECT_EQ(out, &sentinel);
    EXPECT_EQ(qkBase64Decode("", 0, out), 0);
    EXPECT_EQ(out, &sentinel);
    EXPECT_EQ(qkBase64Decode(nullptr, 5, out), 0);
    EXPECT_EQ(qkBase64Decode("TQ==", -1, out), 0);
    EXPECT_EQ(out, &sentinel);

    // Only the first 256 characters are checked; later strangers are skipped.
    const std::string head(256, 'A');
    EXPECT_EQ(Decode(head.substr(0, 255) + "*"), "<none>");
    EXPECT_EQ(Decode(head + "*TWFu\xe9"), std::string(192, '\0') + "Man");

    EXPECT_TRUE(qkIsValidBase64("ab+/=\v\f", 7));
    EXPECT_FALSE(qkIsValidBase64("ab-_", 4));
    EXPECT_FALSE(qkIsValidBase64("a\0b", 3));
}
