/*
 * Turns UTF-8 text into a QString, either as it is or with each CR LF made LF.
 */
#include "qttext/qttext.h"

QString QtText(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QString ShownText(std::string_view utf8) {
    return QtText(utf8).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}
