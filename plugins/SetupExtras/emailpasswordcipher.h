#pragma once

#include <QByteArray>
#include <QString>

namespace emailcipher {

// AES-256 of each 16-byte block on its own (no chaining); key of 32 bytes, plain text a multiple
// of 16 bytes. Empty on a wrong size or a failure of the cipher library.
QByteArray encryptBlocks(const QByteArray& key, const QByteArray& plain);

// The stored form of an e-mail password: its Latin-1 bytes, zero-padded to the next multiple of
// 16, encrypted block by block with the Latin-1 key. Every buffer that held the password or the
// key is zeroed before it is released.
QByteArray encryptPassword(const QString& password, const QString& key);

} // namespace emailcipher
