#pragma once

#include <QString>

// Text bound for an XML file: the characters XML 1.0 forbids (C0 controls but tab, line feed and
// carriage return; lone surrogates) are left out, so outside text cannot make a file that other
// programs refuse.
QString xmlAllowedText(const QString& text);
// The same, with "&", "<" and ">" written as entity references, for character data.
QString xmlEscapedText(const QString& text);
