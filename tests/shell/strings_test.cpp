/*
 * Checks the text table in both languages: sample ids must give exact wording through LoadText,
 * and each label id in the command table must give some text. The language is picked by the offset
 * passed along with the id.
 */
#include "shell/command_table.h"
#include "shell/strings.h"

#include <gtest/gtest.h>

namespace {

TEST(Strings, EnglishAtTheIdAndSpanishAHundredOn)
{
    struct Case {
        int id;
        const char* english;
        const char* spanish;
    };
    // Ampersands and trailing spaces are part of the expected text and can differ between
    // languages, as in 58: "&Tray " against "&Bandeja".
    const Case cases[] = {
        {4, "Turn your favorite images into jigsaw puzzles", "Convierta sus imágenes favoritas en puzzles"},
        {13, "Error reading file ", "Error leyendo archivo "},
        {14, "Problems creating puzzle. System low in resources",
         "No se pudo crear el puzle. El sistema está bajo de recursos."},
        {57, "File already exists. Do you want to override it?",
         "Fichero ya existente. ¿Quiere sustituirlo por el nuevo?"},
        {58, "&Tray ", "&Bandeja"},
        {509, "Add &Tray", "Añadir &Bandeja"},
        {525, "Reset De&fault ", "Anular colección por de&fecto "},
        {599, "&Help", "&Ayuda"},
        {1026, "About Varnel ", "Acerca de Varnel "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LoadText(c.id, kEnglishOffset), QString::fromUtf8(c.english)) << c.id;
        EXPECT_EQ(LoadText(c.id, kSpanishOffset), QString::fromUtf8(c.spanish)) << c.id;
    }
    // QString compares null and empty as equal, so this accepts either.
    EXPECT_EQ(LoadText(528, kEnglishOffset), QString());  // no such text
}

TEST(Strings, EveryMenuItemHasALabelInBothLanguages)
{
    // An id without text loads as empty, so a label missing in one language fails here, with
    // menuItem naming the command.
    for (const CommandInfo& command : Commands()) {
        EXPECT_FALSE(LoadText(command.label, kEnglishOffset).isEmpty()) << command.menuItem;
        EXPECT_FALSE(LoadText(command.label, kSpanishOffset).isEmpty()) << command.menuItem;
    }
}

}  // namespace
