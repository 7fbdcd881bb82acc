/*
 * Checks AES in CBC mode with PKCS#7 padding, from the label and the accepted key lengths to the
 * size of the output and the errors on bad input. An AesDecryptor gets its key and initial vector
 * when constructed and uses them in both directions, so one object can make a round trip. The last
 * test exchanges files with the openssl command line in both directions, which a round trip alone
 * could not replace.
 */
#include "engine/bundles/AesDecryptor.h"

#include <gtest/gtest.h>

#include "engine/base/FileUtil.h"
#include "engine/bundles/BundleError.h"
#include "tests/support/BundleFolder.h"

namespace {

TEST(AesDecryptorTest, LabelNamesKeySizeModeAndCompletion) {
    EXPECT_EQ(eng::AesDecryptor(128, test::kTestKey, test::kTestIv).AlgorithmName(), "AES128_CBC_PKCS7");
    EXPECT_EQ(eng::AesDecryptor(256, std::string(32, 'k'), test::kTestIv).AlgorithmName(), "AES256_CBC_PKCS7");
}

TEST(AesDecryptorTest, RefusesKeysAndVectorsOfTheWrongLength) {
    struct Case {
        int keySize;
        std::string key, iv;
    };
    // Lengths must fit exactly: a 128-bit key is 16 bytes, so 17 is refused as well as 5. The
    // 16-byte test key is too short for 256 bits, and 100 is not an AES key size at all.
    for (const Case& c : {Case{128, "short", test::kTestIv}, Case{128, std::string(17, 'k'), test::kTestIv},
                          Case{128, test::kTestKey, "short"}, Case{100, test::kTestKey, test::kTestIv},
                          Case{256, test::kTestKey, test::kTestIv}})
        EXPECT_THROW(eng::AesDecryptor(c.keySize, c.key, c.iv), eng::BundleError) << c.keySize << " " << c.key;
}

TEST(AesDecryptorTest, BlockCompletionAddsAWholeBlockToAnExactMultiple) {
    const eng::AesDecryptor aes(128, test::kTestKey, test::kTestIv);
    // The sizes sit around the block edge: 0 and 15 bytes seal to 16, 16 bytes seal to 32, and
    // 1000 bytes seal to 1008. The extra block on an exact multiple lets Decrypt always find
    // padding to remove.
    for (size_t n : {size_t(0), size_t(1), size_t(15), size_t(16), size_t(1000)}) {
        const std::string plain(n, 'x');
        const std::string sealed = aes.Encrypt(plain);
        EXPECT_EQ(sealed.size(), (n / 16 + 1) * 16) << n;
        EXPECT_EQ(aes.Decrypt(sealed), plain) << n;
    }
}

TEST(AesDecryptorTest, AWrongKeyOrDamagedDataIsAnError) {
    const eng::AesDecryptor aes(128, test::kTestKey, test::kTestIv);
    // A wrong key yields noise, and the error comes from its last bytes not being valid padding.
    // Noise can end in valid padding by chance, roughly once in 256 keys, so after changing the
    // key, vector or text here, check that this still throws.
    const eng::AesDecryptor other(128, "ABCDEFGHIJKLMNOP", test::kTestIv);
    // 100 bytes seal to 112, and the cut to 40 bytes below leaves two and a half blocks.
    const std::string sealed = aes.Encrypt(std::string(100, 'p'));
    EXPECT_THROW(other.Decrypt(sealed), eng::BundleError);
    EXPECT_THROW(aes.Decrypt(sealed.substr(0, 40)), eng::BundleError);  // not whole blocks
}

// The format is plain AES-128-CBC with PKCS#7: the openssl command line reads and writes it.
TEST(AesDecryptorTest, AgreesWithTheOpensslCommandLineBothWays) {
    const std::string dir = test::MakeTempDir("aes");
    const eng::AesDecryptor aes(128, test::kTestKey, test::kTestIv);
    // The space after \x03 ends the hex escape; a hex digit there would be read as part of it.
    const std::string plain = "level data \x01\x02\x03 with some length to it, more than one block";
    test::WriteText(dir + "/plain", plain);
    // Asserted, because the next step reads the file this command writes.
    ASSERT_EQ(test::RunCommand(test::OpenSslCommand("-e", dir + "/plain", dir + "/by-openssl")).code, 0);
    EXPECT_EQ(aes.Decrypt(eng::ReadFile(dir + "/by-openssl")), plain);

    test::WriteText(dir + "/by-us", aes.Encrypt(plain));
    ASSERT_EQ(test::RunCommand(test::OpenSslCommand("-d", dir + "/by-us", dir + "/decrypted")).code, 0);
    EXPECT_EQ(eng::ReadFile(dir + "/decrypted"), plain);
}

}  // namespace
