/*
 * Turns an e-mail password into the bytes that are kept in the settings. encryptPassword converts
 * and pads the text, passes it to encryptBlocks and wipes its own buffers; a failure and an empty
 * password both give an empty array.
 */
#include "emailpasswordcipher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <memory>

namespace emailcipher {

namespace {

constexpr int kBlock = 16;

// OPENSSL_cleanse is used because a compiler may drop a plain memset on memory that is not read
// again.
void wipe(QByteArray& bytes)
{
    if (!bytes.isEmpty())
        OPENSSL_cleanse(bytes.data(), size_t(bytes.size()));
}

} // namespace

QByteArray encryptBlocks(const QByteArray& key, const QByteArray& plain)
{
    if (key.size() != 32 || plain.size() % kBlock != 0 || plain.isEmpty())
        return QByteArray();
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                          &EVP_CIPHER_CTX_free);
    if (!context)
        return QByteArray();
    QByteArray cipher(plain.size(), '\0');
    int written = 0;
    int finalWritten = 0;
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.constData());
    // Padding is off because the input is whole blocks; with it on, OpenSSL would add a further
    // block and overrun a buffer of plain.size() bytes.
    if (EVP_EncryptInit_ex(context.get(), EVP_aes_256_ecb(), nullptr, keyBytes, nullptr) != 1 ||
        EVP_CIPHER_CTX_set_padding(context.get(), 0) != 1 ||
        EVP_EncryptUpdate(context.get(), reinterpret_cast<unsigned char*>(cipher.data()), &written,
                          reinterpret_cast<const unsigned char*>(plain.constData()), plain.size()) != 1 ||
        EVP_EncryptFinal_ex(context.get(), reinterpret_cast<unsigned char*>(cipher.data()) + written,
                            &finalWritten) != 1 ||
        written + finalWritten != plain.size())
        return QByteArray();
    return cipher;
}

QByteArray encryptPassword(const QString& password, const QString& key)
{
    QByteArray plain = password.toLatin1();
    if (plain.isEmpty())
        return QByteArray();
    // Rounds up to whole blocks: 5 bytes become 16, 16 stay 16 and 17 become 32.
    const int padded = (plain.size() + kBlock - 1) / kBlock * kBlock;
    plain.append(QByteArray(padded - plain.size(), '\0'));
    QByteArray keyBytes = key.toLatin1();
    const QByteArray cipher = encryptBlocks(keyBytes, plain);
    // Reached also when encryptBlocks failed.
    wipe(plain);
    wipe(keyBytes);
    return cipher;
}

} // namespace emailcipher
