// Shows arbitrary bytes as the help file beside the program, in the program's own help window
// on Qt's offscreen platform, at its contents and at a topic. Whatever the page holds (markup
// of any depth, pictures naming any file), nothing may crash, leak, hang or run out of memory.

#include "support_program.h"

#include "shell/help.h"

namespace {

// The harness's folder and the help file in it, for the whole run.
QTemporaryDir* folder = nullptr;
QString* helpFile = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    folder = &StartFuzzApplication(argc, argv);
    helpFile = new QString(folder->filePath(QStringLiteral("Quillomar.hlp")));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    WriteInput(*helpFile, data, size);
    {
        HelpWindow window(0, *helpFile);
        window.ShowContents();
        SettleEvents();
        window.ShowTopic(kTechnicalSupport);
        SettleEvents();
    }
    SettleEvents();
    return 0;
}
