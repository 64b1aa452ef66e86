/*
 * Holds the program's texts in one table fixed at compile time and finds them by number. LoadText
 * adds the language offset to an id, FindText searches the table for exactly that sum, and the
 * UTF-8 bytes found become a QString. The language is thus part of the id, and no current language
 * is remembered here. Nothing falls back to English: an id without an entry at the chosen offset
 * gives an empty string.
 */
#include "shell/strings.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace {

// One row of the table. A new English text at id n also claims n + 100 for its Spanish form, so
// both numbers must be free: an English text at 140 would need 240, which is already an English
// text. Ids must also be unique, because the order check lets two equal neighbours pass and the
// search would then find only the first.
struct Entry {
    int id;
    // Refers to a string literal, which lives as long as the program, so copying a row or handing
    // out its text copies no characters.
    std::string_view text;  // UTF-8
};

// Sorted by id. The texts are the program's own and must stay exactly as they are: a text
// ending in a space keeps it, for it is followed by a path or a number.
constexpr Entry kTable[] = {
    {1, "Enter Puzzle Size in pixels"},
    {2, "Width"},
    {3, "Height"},
    {4, "Turn your favorite images into jigsaw puzzles"},
    {5, "File error"},
    {6, "Enter Number of Pieces"},
    {7, "pixels"},
    {8, "pieces"},
    {9, "Adjust to image size"},
    {10, "Unable to save file"},
    {11, "Input value greater than 9999"},
    {12, "Input error"},
    {13, "Error reading file "},
    {14, "Problems creating puzzle. System low in resources"},
    {51, "System Error"},
    {52, "Keep image width/height ratio"},
    {56, "File saved with a different version. Cannot be read."},
    {57, "File already exists. Do you want to override it?"},
    {58, "&Tray "},
    {59, "Adjust size to screen"},
    {60, "Other pictures"},
    {70, "Only a saved collection can be the default. Save the collection first."},
    {71, "Default collection"},
    {80, "The puzzle needs at least one pixel for each piece"},
    {101, "Definir el tamaño del puzzle en pixeles"},
    {102, "Anchura"},
    {103, "Altura"},
    {104, "Convierta sus imágenes favoritas en puzzles"},
    {105, "Error de tratamiento de archivo"},
    {106, "Introduzca el número de piezas"},
    {107, "pixeles"},
    {108, "piezas"},
    {109, "Respetar tamaño imagen"},
    {110, "No se ha podido guardar el archivo"},
    {111, "Valor superior a 9999"},
    {112, "Error en la entrada de datos"},
    {113, "Error leyendo archivo "},
    {114, "No se pudo crear el puzle. El sistema está bajo de recursos."},
    {151, "Error del Sistema"},
    {152, "Mantener proporción anchura/altura "},
    {156, "Fichero creado con otra versión. No es posible leerlo."},
    {157, "Fichero ya existente. ¿Quiere sustituirlo por el nuevo?"},
    {158, "&Bandeja"},
    {159, "Ajustar tamaño a la pantalla"},
    {160, "Otras imágenes"},
    {170, "Solo una colección guardada puede ser la colección por defecto. Guarde primero la colección."},
    {171, "Colección por defecto"},
    {180, "El puzzle necesita al menos un píxel para cada pieza"},
    {240, "A picture to cut, a puzzle file (.fpp) to go on with, or a collection (.fpc) to open"},
    {241, "file"},
    {242, "Started from the desktop's menu: the Puz and Col folders are kept in the user's data folder, not in the current folder"},
    {243, "Give at most one file."},
    {244, "Shows these options and ends"},
    {245, "Shows the program's version and ends"},
    {340, "Una imagen para cortar, un fichero de puzzle (.fpp) para continuar o una colección (.fpc) para abrir"},
    {341, "fichero"},
    {342, "Iniciado desde el menú del escritorio: las carpetas Puz y Col se guardan en la carpeta de datos del usuario, no en la carpeta actual"},
    {343, "Indique un solo fichero como máximo."},
    {344, "Muestra estas opciones y termina"},
    {345, "Muestra la versión del programa y termina"},
    {501, "&Open Image"},
    {502, "Open Saved &Puzzle"},
    {503, "&Save Puzzle"},
    {504, "&Make"},
    {505, "Set &Number of Pieces"},
    {506, "Set Si&ze"},
    {507, "Show &Hidden Pieces"},
    {508, "Shu&ffle Pieces"},
    {509, "Add &Tray"},
    {510, "&New Collection"},
    {511, "&Open Collection"},
    {512, "&Save Collection"},
    {513, "Add &Image"},
    {514, "&Remove Image"},
    {515, "&Update Image"},
    {516, "&Previous Puzzle"},
    {517, "Ne&xt Puzzle"},
    {518, "Sound &On"},
    {519, "Show &Pattern"},
    {520, "E&xit"},
    {521, "Save Puzzle &As..."},
    {522, "Save Collection &As..."},
    {523, "C&lose Collection"},
    {524, "Set As &Default"},
    {525, "Reset De&fault "},
    {526, "Sim&ple Interface"},
    {527, "&Advanced Interface"},
    {529, "Reactivate &Language Screen"},
    {530, "&Help Topics"},
    {535, "&Technical Support"},
    {536, "&Contact Information"},
    {537, "&About Quillomar"},
    {538, "Recent P&ictures"},
    {539, "Recent P&uzzles"},
    {540, "Recent &Collections"},
    {541, "&Draw Piece Outline"},
    {542, "Draw &Set Piece Outline"},
    {550, "&Collection"},
    {551, "&Options"},
    {552, "Sound &Off"},
    {553, "Hide &Pattern"},
    {599, "&Help"},
    {601, "&Abrir Imagen"},
    {602, "Abrir &Puzzle"},
    {603, "&Guardar Puzzle"},
    {604, "G&enerar"},
    {605, "Definir &Número de Piezas"},
    {606, "Definir &Tamaño"},
    {607, "Mostrar Piezas &Ocultas"},
    {608, "Bara&jar Piezas"},
    {609, "Añadir &Bandeja"},
    {610, "Crear &Nueva Colección"},
    {611, "Abrir C&olección"},
    {612, "&Guardar Colección"},
    {613, "Añadir &Imagen"},
    {614, "&Borrar Imagen"},
    {615, "&Actualizar Imagen"},
    {616, "Puzzle an&terior"},
    {617, "Pu&zzle siguiente"},
    {618, "Poner S&onido"},
    {619, "Mostrar &Patrón"},
    {620, "Sa&lir"},
    {621, "Guardar Puzzle &Como..."},
    {622, "Guardar Colección &Como..."},
    {623, "Cerrar Co&lección"},
    {624, "Definir como colección por &defecto"},
    {625, "Anular colección por de&fecto "},
    {626, "Interfaz Si&mple"},
    {627, "Interfaz &Avanzada"},
    {629, "Reactivar Pantalla &Idioma"},
    {630, "&Documentación de Ayuda"},
    {635, "Soporte &Técnico"},
    {636, "Información de &Contacto"},
    {637, "&Acerca de Quillomar"},
    {638, "&Fotos Recientes"},
    {639, "P&uzzles Recientes"},
    {640, "Colecciones &Recientes"},
    {641, "&Dibujar Contorno Piezas"},
    {642, "Dibujar Contorno Piezas &Situadas"},
    {650, "&Colección"},
    {651, "&Opciones"},
    {652, "Quitar S&onido"},
    {653, "Ocultar &Patrón"},
    {699, "&Ayuda"},
    {1016, "&Cancel"},
    {1025, "Version "},
    {1026, "About Varnel "},
    {1116, "&Cancelar"},
    {1125, "Versión "},
    {1126, "Acerca de Varnel "},
};

// Looked up by binary search: an entry out of order would be lost.
static_assert(std::is_sorted(std::begin(kTable), std::end(kTable), [](const Entry& a, const Entry& b) { return a.id < b.id; }));

}  // namespace

// Takes the final id, with any language offset already added: 3 finds "Height" and 103 finds
// "Altura". The view returned stays valid for the whole run, since it points into a literal.
std::optional<std::string_view> FindText(int id)
{
    // Finds the first row whose id is not below the one wanted. That is the match if there is one,
    // otherwise the next higher row or the end of the table.
    auto it = std::lower_bound(std::begin(kTable), std::end(kTable), id,
                               [](const Entry& e, int value) { return e.id < value; });
    // The end must be tested first, as it has no row to look at. Id 15 stops at the row of 51 and
    // is refused by the second test; id 2000 runs to the end and is refused by the first.
    if (it == std::end(kTable) || it->id != id) return std::nullopt;
    return it->text;
}

// Id 1025 with offset 100 looks up 1125 and gives "Versión ", with its trailing space. Id 0, which
// TooltipStringId returns for an unknown button, finds nothing with either language offset, so it
// gives an empty text.
QString LoadText(int id, int languageOffset)
{
    const auto text = FindText(id + languageOffset);
    // The length is passed along because a string_view does not promise a closing zero. Decoding
    // as UTF-8 is what keeps the accented Spanish letters whole.
    return text ? QString::fromUtf8(text->data(), static_cast<qsizetype>(text->size())) : QString();
}

// The string is taken by value, so the caller's own text keeps its characters. The tooltip uses
// this to drop the access key marks of menu labels: "Sa&lir" becomes "Salir". A doubled "&&" would
// vanish entirely, not shrink to one.
QString RemoveChar(QString text, QChar c) { return text.remove(c); }
