/*
 * Converts texts byte for byte as Latin-1 and rewrites the "~" mnemonic mark for Qt, either as "&"
 * or as underlined HTML.
 */
#include "platform/qt/qt_text.h"

namespace qtdriver {

QString fromCore(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

std::string toCore(const QString& text) {
  QByteArray bytes = text.toLatin1();
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

QString withMnemonic(std::string_view text) {
  QString out;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // A "~" at the very end marks no letter and stays as it is: "A&B~" becomes "A&&B~".
    if (c == '~' && i + 1 < text.size()) out += QLatin1Char('&');
    else if (c == '&') out += QStringLiteral("&&");
    else out += QLatin1Char(c);
  }
  return out;
}

QString withMnemonicRich(std::string_view text) {
  QString out;
  for (size_t i = 0; i < text.size(); ++i) {
    // "Com~pile" becomes "Com<u>p</u>ile"; the extra step of i passes the letter already written.
    // Characters are escaped one by one, so the text cannot add tags.
    if (text[i] == '~' && i + 1 < text.size()) {
      out += QStringLiteral("<u>") + fromCore(text.substr(i + 1, 1)).toHtmlEscaped() +
             QStringLiteral("</u>");
      ++i;
    } else {
      out += fromCore(text.substr(i, 1)).toHtmlEscaped();
    }
  }
  return out;
}

}  // namespace qtdriver
