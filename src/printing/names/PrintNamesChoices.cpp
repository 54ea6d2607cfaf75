// The print-names window's choices as one value for its run: the controls the run reads, by name,
// and the settings of this workstation beside them.
#include "printing/names/PrintNamesModel.h"

#include "printing/names/PrintNamesControls.h"
#include "printing/params/tPrintParms.h"
#include "printing/run/PrintRunDriver.h"

#include "core/ProgramState.h"
#include "core/settings/tEnvDef.h"
#include "platform/text/ShortDate.h"

#include <algorithm>

using namespace qel::core;

namespace qel::printing {

namespace {

// The item chosen in a combo; the first when none is.
int comboIndex(const FormState& f, const QString& combo)
{
    return std::max(f.itemIndex(combo), 0);
}

// This gives no value when the box is unticked, so text left in the edit counts only while its box
// is ticked. A ticked box over an empty edit gives an empty string, which is not the same as no
// value.
std::optional<QString> tickedText(const FormState& f, const QString& box, const QString& edit)
{
    if (!f.checked(box))
        return std::nullopt;
    return f.editText(edit).trimmed();
}

} // namespace

// The request starts from the saved print parameters and then replaces or fills fields from the
// form, the model's own state and the program state. Where two steps write the same field, the
// later one wins.
PrintRequest PrintNamesModel::Request(const tPrintParms& parms) const
{
    const FormState& f = form_;
    PrintRequest r;
    r.selection = ToSelectionOptions();
    r.choices = PrintRunChoices::FromPrintParms(parms);
    // Only the first 50 characters of the header go to the run, so a 60-character header is cut to
    // 50.
    r.choices.headline = f.editText(pn::HeaderEdit).left(50);
    r.choices.formalNames = FormalNames();
    r.choices.listColumns = ListColumns();
    r.choices.startingLabel = StartingLabel();
    r.choices.nameOnlyLayout = NameOnlyLayout(f.groupValue(pn::NameOnlyLayout).value_or(0));
    r.choices.printBarCodes = f.checked(pn::cbSignInPrintBarCodes);
    const bool barCodes = r.selection.outputForm == OutputForm::BarCodesForAttendance;
    // The bar-codes form reads its own size and source combos, and every other form reads the
    // address-label ones. Index 0, or no item chosen, gives three-quarter by two; any other index
    // gives the other size.
    r.choices.labelSize = comboIndex(f, barCodes ? pn::LabelSizeCombo : pn::alLabelSizeCombo) == 0
                              ? members::AddressLabelSize::ThreeQuarterByTwo
                              : members::AddressLabelSize::OneEighthByThreeHalf;
    r.choices.labelSource = LabelSource(comboIndex(f, barCodes ? pn::LabelSourceCombo : pn::alLabelSourceCombo));
    r.choices.barCodeLabelPrinter = f.checked(pn::rbDymoReturnLabel);
    // Index 1 gives index-card stock. Index 0, no item, or any other index gives two-up.
    r.choices.visitationCardStock =
        comboIndex(f, pn::VisCardCombo) == 1 ? VisitationCardStock::IndexCard : VisitationCardStock::TwoUp;
    r.choices.visitationCardFeed = CardFeed(comboIndex(f, pn::VisCardFeedCombo));
    // Group value 1 means the rap sheet. Any other value, including the 0 used when no button is
    // checked, does not.
    r.choices.officesVisits.officesRapSheet = f.groupValue(pn::OfficesReport).value_or(0) == 1;
    r.choices.officesVisits.statisticsFamilyData = r.selection.statisticsFamilyData;
    r.choices.envelopeLayout = Program().GlobalEnvDef;
    r.choices.returnAddress = ReturnAddressTexts();
    r.choices.attendanceGridDates = GridDates().Values();
    r.choices.attendanceEvent = f.comboText(pn::EventCombo);
    r.choices.attendanceAllNames = f.checked(pn::rbAttAllNames);
    r.choices.barCodeOnLabels = f.checked(pn::rbBarCodeToLabel);
    r.choices.barCodeChurchAddress = f.checked(pn::cbPrintRetAddWithCard);
    r.choices.rotaryCopies = RotaryCopies();
    r.choices.directoryWithPictures = DirectoryWithPictures;
    r.choices.asciiFields = AsciiFields();
    r.choices.asciiLinePerValue = comboIndex(f, pn::DelimiterCombo) == 1;
    r.choices.asciiHeader = f.checked(pn::cbFieldsHeader);
    r.choices.eDir.markNonMembers = f.checked(pn::cbMarkNonmembers);

    // The row tests the statement leaves to the run.
    const SelectionCriteria& c = r.selection.criteria;
    SecondaryCriteria& s = r.choices.criteria;
    s.offices = c.offices;
    s.talents = c.talents;
    s.activities = c.activities;
    s.user1Items = c.user1Items;
    s.user2Items = c.user2Items;
    s.date = c.date;
    // Visits and attendance are copied only while their boxes are ticked; otherwise the run's
    // criteria keep their defaults.
    if (f.checked(pn::cbVisitation))
        s.visits = DialogValues.visits;
    if (f.checked(pn::cbAttendance)) {
        s.attendance = DialogValues.attendance;
        // An absence count looks at the dates its dialog listed.
        if (s.attendance->kind == AttendanceCriterion::Kind::AbsenceCount) {
            // For an absence count, the dates from GridDates are thrown away and replaced by the
            // program's list. A text that does not parse becomes a null QDate rather than being
            // skipped, so the number of dates stays the same.
            r.choices.attendanceGridDates.clear();
            for (const QString& text : Program().AttendanceGridDates)
                r.choices.attendanceGridDates << qel::text::shortDateFromText(text).value_or(QDate());
        }
    }
    s.phone.areaCode = tickedText(f, pn::cbAreaCode, pn::AreaCodeEdit);
    s.phone.exchange = tickedText(f, pn::cbExchange, pn::ExchangeEdit);
    // The phone boxes stand in the order of the criterion's kinds.
    const QStringList& phones = PhoneBoxes();
    // Kind i is read from the i-th name that PhoneBoxes() returns. That list must therefore hold
    // at least as many names as there are kinds, in the same order.
    for (size_t kind = 0; kind < s.phone.kinds.size(); ++kind)
        s.phone.kinds[kind] = f.checked(phones.at(qsizetype(kind)));

    r.criteria = CriteriaInForce();
    // The record keeps a PDF file as the screen: the window says which it is.
    r.destination = PdfChosen() ? PrintDestination::Pdf : PrintDestination(std::min<int>(parms.Destination(), 2));
    // Iterative items and the headline mode go into the request only when the first step is an
    // iterative report; otherwise they keep their defaults.
    if (r.selection.firstStep == FirstStep::IterativeReport) {
        r.iterativeItems = IterativeItems;
        r.iterativeHeadlineMode = IterativeHeadlineMode;
    }
    return r;
}

} // namespace qel::printing
