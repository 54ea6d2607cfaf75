#include "printing/run/PrintNamesRun.h"

#include "printing/dialogs/TSelectIndivsForPrintingForm.h"
#include "printing/params/tPrintParms.h"
#include "widgets/PrintColumn.h"
#include "printing/window/PrintNamesModel.h"
#include "printing/window/PrintRun.h"
#include "printing/window/TPrintNamesForm.h"

#include "core/Core.h"
#include "core/settings/tEnvDef.h"
#include "platform/text/ShortDate.h"
#include "platform/ui/Prompts.h"


using namespace qel::core;

namespace {

const QString& Caption = PrintNamesCaption;

bool ticked(const FormState& f, const char* name)
{
    const QString button = QString::fromLatin1(name);
    return f.hasButton(button) && f.checked(button);
}

int comboIndex(const FormState& f, const char* name)
{
    const QString combo = QString::fromLatin1(name);
    return f.comboNames().contains(combo) ? std::max(f.itemIndex(combo), 0) : 0;
}

std::optional<QString> tickedText(const FormState& f, const char* box, const char* edit)
{
    if (!ticked(f, box))
        return std::nullopt;
    return f.editText(QString::fromLatin1(edit)).trimmed();
}

} // namespace

PrintRequest PrintRequestOf(const PrintNamesModel& model, const tPrintParms& parms)
{
    const FormState& f = model.form();
    PrintRequest r;
    r.selection = model.ToSelectionOptions();
    r.choices = PrintRunChoices::FromPrintParms(parms);
    r.choices.headline = f.editText(QStringLiteral("HeaderEdit")).left(50);
    r.choices.formalNames = model.FormalNames();
    r.choices.listColumns = model.ListColumns();
    r.choices.startingLabel = model.StartingLabel();
    r.choices.nameOnlyLayout = NameOnlyLayout(f.groupValue(QStringLiteral("NameOnlyLayout")).value_or(0));
    r.choices.printBarCodes = ticked(f, "cbSignInPrintBarCodes");
    r.choices.labelSize = comboIndex(f, r.selection.outputForm == ofBarCodesForAttendance ? "LabelSizeCombo" : "alLabelSizeCombo");
    r.choices.labelSource = comboIndex(f, r.selection.outputForm == ofBarCodesForAttendance ? "LabelSourceCombo" : "alLabelSourceCombo");
    r.choices.barCodeLabelPrinter = ticked(f, "rbDymoReturnLabel");
    r.choices.visitationCardStock = comboIndex(f, "VisCardCombo");
    r.choices.visitationCardFeed = comboIndex(f, "VisCardFeedCombo");
    r.choices.officesVisits.officesRapSheet = f.groupValue(QStringLiteral("OfficesReport")).value_or(0) == 1;
    r.choices.officesVisits.statisticsFamilyData = r.selection.statisticsFamilyData;
    r.choices.envelopeLayout = GlobalEnvDef;
    for (size_t line = 0; line < r.choices.returnAddress.size(); ++line)
        r.choices.returnAddress[line] = ReturnAddressLines[line];
    r.choices.attendanceGridDates = model.GridDates().Values();
    r.choices.attendanceEvent = f.comboNames().contains(QStringLiteral("EventCombo")) ? f.comboText(QStringLiteral("EventCombo"))
                                                                                      : QString();
    r.choices.attendanceAllNames = ticked(f, "rbAttAllNames");
    r.choices.barCodeOnLabels = ticked(f, "rbBarCodeToLabel");
    r.choices.barCodeChurchAddress = ticked(f, "cbPrintRetAddWithCard");
    r.choices.rotaryCopies = model.RotaryCopies();
    r.choices.directoryWithPictures = model.DirectoryWithPictures;
    r.choices.asciiFields = model.AsciiFields();
    r.choices.asciiLinePerValue = comboIndex(f, "DelimiterCombo") == 1;
    r.choices.asciiHeader = ticked(f, "cbFieldsHeader");
    r.choices.eDir.markNonMembers = ticked(f, "cbMarkNonmembers");

    // The row tests the statement leaves to the run.
    const SelectionCriteria& c = r.selection.criteria;
    SecondaryCriteria& s = r.choices.criteria;
    s.offices = c.offices;
    s.talents = c.talents;
    s.activities = c.activities;
    s.user1Items = c.user1Items;
    s.user2Items = c.user2Items;
    s.date = c.date;
    if (ticked(f, "cbVisitation"))
        s.visits = model.DialogValues.visits;
    if (ticked(f, "cbAttendance")) {
        s.attendance = model.DialogValues.attendance;
        // An absence count looks at the dates its dialog listed.
        if (s.attendance->kind == AttendanceCriterion::Kind::AbsenceCount) {
            r.choices.attendanceGridDates.clear();
            for (const QString& text : AttendanceGridDates)
                r.choices.attendanceGridDates << qel::text::shortDateFromText(text).value_or(QDate());
        }
    }
    s.phone.areaCode = tickedText(f, "cbAreaCode", "AreaCodeEdit");
    s.phone.exchange = tickedText(f, "cbExchange", "ExchangeEdit");
    int kind = 0;
    for (const char* box : {"cbHomePh", "cbWorkPh", "cbFaxPh", "cbCellPh", "cbPagerPh", "cbOtherPh"})
        s.phone.kinds[size_t(kind++)] = ticked(f, box);

    r.criteria = model.CriteriaInForce();
    // The record keeps a PDF file as the screen: the window says which it is.
    r.destination = model.PdfChosen() ? PrintDestination::Pdf : PrintDestination(std::min<int>(parms.Destination(), 2));
    if (r.selection.firstStep == FirstStep::IterativeReport) {
        r.iterativeItems = model.IterativeItems;
        r.iterativeHeadlineMode = model.IterativeHeadlineMode;
    }
    return r;
}

void InstallPrintNamesRun(qel::db::Connection& connection, const PrintRunHooks& hooks)
{
    InstallPrintRun([&connection, hooks](TPrintNamesForm& window, PrintNamesModel& model, int) {
        // A starting label past the end of the chosen sheet is its last label: the box says so.
        model.form().setText(QStringLiteral("StartingLabelEdit"), QString::number(model.StartingLabel()));
        QString error;
        if (!model.FormToPrintParms(PrintParms, &error)) {
            qel::ui::prompts().error(Caption, error);
            return;
        }
        PrintRunDriver driver(connection, window.Column->Display());
        driver.hooks = hooks;
        driver.hooks.sortAndOutputFormCheck = [&model](const PrintRequest&) { return model.SortAndOutputFormCheck(); };
        // "Individuals": the people chosen in their dialog; a cancel or an empty choice prints nothing.
        driver.hooks.chooseIndividuals = [&model, &window]() -> std::optional<QList<qint64>> {
            if (!ChooseIndividualsForPrinting(model.ChosenIndividualIDs, &window))
                return std::nullopt;
            const QList<qint64> ids = ParseIndividualIds(model.ChosenIndividualIDs);
            if (ids.isEmpty())
                return std::nullopt;
            return ids;
        };
        BeginPrintingFrom(*window.Column, driver, PrintParms, PrintRequestOf(model, PrintParms));
    });
}
