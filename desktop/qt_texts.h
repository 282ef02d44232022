#pragma once
// Texts of the message table (UTF-8) as Qt strings, and back.

#include <QString>
#include <string>

inline QString qtText(const char* text) {
    return QString::fromUtf8(text);
}
inline QString qtText(const std::string& text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}
inline std::string utf8Text(const QString& text) {
    return text.toUtf8().toStdString();
}
