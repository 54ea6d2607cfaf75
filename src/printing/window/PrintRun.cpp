#include "printing/window/PrintRun.h"

#include "printing/dialogs/TSelectIndivsForPrintingForm.h"
#include "printing/names/PrintNamesControls.h"
#include "printing/names/PrintNamesModel.h"
#include "printing/params/tPrintParms.h"
#include "printing/run/PrintNamesRun.h"

#include "platform/ui/Prompts.h"

void BeginPrinting(PrintNamesModel& model, PrintColumn& column, QWidget* owner, qel::db::Connection& connection,
                   const PrintRunHooks& given)
{
    const int form = model.OutputForm();
    if (form < 0 || form >= OutputFormCount)
        return;
    if (const std::optional<QString> refused = model.CriterionWithoutValue()) {
        qel::ui::prompts().warning(PrintNamesCaption, *refused);
        return;
    }
    // A starting label past the end of the chosen sheet is its last label: the box says so.
    model.form().setText(pn::StartingLabelEdit, QString::number(model.StartingLabel()));
    QString error;
    if (!model.FormToPrintParms(PrintParms, &error)) {
        qel::ui::prompts().error(PrintNamesCaption, error);
        return;
    }
    PrintRunHooks hooks = given;
    hooks.sortAndOutputFormCheck = [&model](const PrintRequest&) { return model.SortAndOutputFormCheck(); };
    // "Individuals": the people chosen in their dialog; a cancel or an empty choice prints nothing.
    hooks.chooseIndividuals = [&model, owner]() -> std::optional<QList<qint64>> {
        if (!ChooseIndividualsForPrinting(model.ChosenIndividualIDs, owner))
            return std::nullopt;
        const QList<qint64> ids = ParseIndividualIds(model.ChosenIndividualIDs);
        if (ids.isEmpty())
            return std::nullopt;
        return ids;
    };
    RunPrintNames(connection, column, model.Choices(PrintParms), hooks);
}
