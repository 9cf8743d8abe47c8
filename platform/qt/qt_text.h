// Texts between the core and Qt. The core's texts are single-byte strings: Latin-1 keeps
// every byte as one character, so a text goes to a widget and back unchanged and the
// core's limits (in bytes) are the widget's limits (in characters).
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace qtdriver {

QString fromCore(std::string_view text);
std::string toCore(const QString& text);
// "~" marks the mnemonic letter: "Com~pile" becomes "Com&pile"; a "&" of the text is doubled.
QString withMnemonic(std::string_view text);
// The same text as rich text with the mnemonic letter underlined (for labels).
QString withMnemonicRich(std::string_view text);

}  // namespace qtdriver
