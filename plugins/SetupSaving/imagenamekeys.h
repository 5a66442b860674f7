#pragma once

#include <QStringList>

// Keys of the own base names ("Name<row>") in the order they were written: by the number after
// "Name" (Name2 before Name10); keys without a number follow in the order given.
QStringList sortImageNameKeys(const QStringList& keys);
