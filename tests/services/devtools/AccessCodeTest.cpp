/*
 * Checks the hashing behind the access code: known SHA-256 digests first, then which typed strings
 * a salted code accepts.
 */
#include <gtest/gtest.h>

#include "services/devtools/AccessCode.h"

namespace {

TEST(AccessCodeTest, Sha256MatchesKnownDigests) {
    EXPECT_EQ(Brenk::AccessCode::Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Brenk::AccessCode::Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // Two blocks: the padding spills over.
    EXPECT_EQ(Brenk::AccessCode::Sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}

TEST(AccessCodeTest, OnlyTheKeptFourDigitsMatch) {
    // HashOf gets the same salt as the constructor; the object holds the salt and the hash, and
    // Matches judges typed text against them.
    const Brenk::AccessCode code("salt", Brenk::AccessCode::HashOf("salt", "0427"));
    struct Case {
        const char* typed;
        bool matches;
    };
    // "427" is refused although it equals 0427 as a number, so the leading zero counts. The other
    // rows cover a wrong digit, an extra digit, no input and a letter.
    for (const Case& c : {Case{"0427", true}, Case{"0428", false}, Case{"427", false}, Case{"04270", false},
                          Case{"", false}, Case{"04a7", false}}) {
        EXPECT_EQ(code.Matches(c.typed), c.matches) << c.typed;
    }
    // Another salt gives another kept form, so the kept hash alone does not name the code.
    EXPECT_NE(Brenk::AccessCode::HashOf("salt", "0427"), Brenk::AccessCode::HashOf("pepper", "0427"));
    // A default-constructed code has been given no hash, so even a well-formed entry must fail.
    EXPECT_FALSE(Brenk::AccessCode().Matches("0427"));
}

}  // namespace
