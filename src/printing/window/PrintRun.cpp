#include "printing/window/PrintRun.h"

#include "platform/ui/Prompts.h"
#include "printing/window/OutputForms.h"
#include "printing/window/PrintNamesModel.h"

namespace {

PrintRun& installed()
{
    static PrintRun run;
    return run;
}

} // namespace

PrintRun InstallPrintRun(PrintRun run)
{
    return std::exchange(installed(), std::move(run));
}

void BeginPrinting(TPrintNamesForm& window, PrintNamesModel& options)
{
    const int form = options.OutputForm();
    if (form < 0 || form >= OutputFormCount)
        return;
    if (const std::optional<QString> refused = options.CriterionWithoutValue()) {
        qel::ui::prompts().warning(PrintNamesCaption, *refused);
        return;
    }
    if (const PrintRun& run = installed()) {
        run(window, options, form);
        return;
    }
    qel::ui::prompts().information(
        PrintNamesCaption,
        QStringLiteral("The output \"%1\" is not built yet.").arg(QString::fromUtf8(OutputFormNames[form])));
}
