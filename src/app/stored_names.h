#pragma once

#include <string>
#include <string_view>

namespace vorn {

// The kinds of file the file manager stores, in the order of its file-type list.
enum class StoredFileKind { kImage, kTemplate, kAutoTemplate };

// The class word the printer files them under: "bitmaps", "labels", "autoform".
std::string_view StoredFileClass(StoredFileKind kind);

// The name a chosen file is stored under: an image's name without its
// extension followed by ".GRF" (logo.bmp → logo.GRF, photo.jpeg →
// photo.GRF); a template's or auto template's without its extension followed
// by "." and the command language in lower case and ".prn" (tag.prn with ZPL
// → tag.zpl.prn). The extension is everything after the name's last point.
std::string StoredNameOf(StoredFileKind kind, std::string_view fileName, std::string_view language);

// The auto template as the printer names it, from its "autoform" answer: the
// answer without its last character (the name the print and delete commands
// take).
std::string AutoTemplateName(std::string_view answer);

// What the list shows of that name: its first (length − 8) characters
// followed by its last four (a name shorter than that shows its last four,
// or all of it).
std::string AutoTemplateItem(std::string_view name);

}  // namespace vorn
