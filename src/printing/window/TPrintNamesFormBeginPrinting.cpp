// "Begin Printing" of the print-names window.
#include "printing/window/TPrintNamesForm.h"

#include "printing/dialogs/TSelectIndivsForPrintingForm.h"
#include "printing/names/PrintNamesControls.h"
#include "printing/params/OutputFormList.h"
#include "printing/params/tPrintParms.h"
#include "printing/run/PrintColumnRun.h"
#include "printing/state/PrintingState.h"
#include "printing/text/PrintNamesCaption.h"

#include "core/rules/RuleMessages.h"
#include "platform/db/Permissions.h"
#include "platform/ui/Prompts.h"

namespace qel::printing {

void TPrintNamesForm::BeginPrintingButtonClick()
{
    const std::optional<OutputForm> form = model_.ChosenOutputForm();
    if (!form)
        return;
    // A group that may not read comments is told so before anything is asked of it.
    if (*form == OutputForm::CommentsOnly
        && !qel::db::MayRead(connection_, QStringLiteral("Individuals"), QStringLiteral("Comments"))) {
        qel::ui::prompts().warning(PrintNamesCaption, qel::core::NoCommentRightsWarning);
        return;
    }
    if (const std::optional<QString> refused = model_.CriterionWithoutValue()) {
        qel::ui::prompts().warning(PrintNamesCaption, *refused);
        return;
    }
    // A starting label past the end of the chosen sheet is its last label: the box says so.
    model_.form().setText(pn::StartingLabelEdit, QString::number(model_.StartingLabel()));
    QString error;
    if (!model_.FormToPrintParms(Printing().PrintParms, &error)) {
        qel::ui::prompts().error(PrintNamesCaption, error);
        return;
    }
    PrintRunHooks hooks = RunHooks;
    hooks.sortAndOutputFormCheck = [this](const PrintRequest&) { return model_.SortAndOutputFormCheck(); };
    // "Individuals": the people chosen in their dialog; a cancel or an empty choice prints nothing.
    hooks.chooseIndividuals = [this]() -> std::optional<QList<qint64>> {
        if (!ChooseIndividualsForPrinting(model_.ChosenIndividualIDs, this))
            return std::nullopt;
        const QList<qint64> ids = ParseIndividualIds(model_.ChosenIndividualIDs);
        if (ids.isEmpty())
            return std::nullopt;
        return ids;
    };
    RunPrintNames(connection_, *Column, model_.Request(Printing().PrintParms), hooks);
}

} // namespace qel::printing
