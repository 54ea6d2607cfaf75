// Rules of the church program tables (committees, offices, worship, learning, places, cast), of
// visits and attendance, and of the prospects' interest rows.

#include "core/data/TDM.h"
#include "core/picklists/PickListText.h"
#include "core/rules/CalculatedFields.h"
#include "core/rules/RecordRules.h"
#include "core/rules/RuleMessages.h"
#include "core/rules/RuleSupport.h"
#include "core/rules/TextKeys.h"
#include "core/schema/CommonNames.h"
#include "platform/db/Transaction.h"

namespace qel::core {

using qel::db::Dialect;
using qel::db::Refusal;
using qel::db::Table;
using rules::activeModuleIs;
using rules::text;

void RecordRules::installProgramRules()
{
    // Committees and offices.
    const auto takeCommittee = [this](Table& row, Refusal&) {
        row.setValue("Comm ID Num", dm_.tbNomComID->value("Comm ID Num"));
    };
    dm_.tbNomComMem->events().beforePost = takeCommittee;
    dm_.tbNomComOff->events().beforePost = takeCommittee;
    dm_.tbNomComID->events().onNewRecord = [](Table&) {
        if (Program().ActiveModule != amImport)
            emit RuleRequests().CommitteeInserted();
    };
    dm_.tbOffices->events().beforePost = [](Table& office, Refusal& refusal) {
        if (Program().ActiveModule == amOfficesNomCom && text(office, "Office").isEmpty())
            refusal.refuse(BlankOfficeMessage);
    };

    // Worship planner.
    rules::onSignal(dm_.tbElements, &Table::afterScroll, this, [this] {
        if (Program().ActiveModule != amWorshipEvents)
            return;
        const QString type = text(*dm_.tbElements, "Element Participant Type");
        if (type == QLatin1String("Individual"))
            emit RuleRequests().WorshipElementButtons(true, true);
        else if (type == QLatin1String("Group"))
            emit RuleRequests().WorshipElementButtons(true, false);
        else if (type == QLatin1String("Congregation"))
            emit RuleRequests().WorshipElementButtons(false, false);
    });
    dm_.tbEvents->events().onNewRecord = [](Table&) {
        if (Program().ActiveModule != amImport)
            emit RuleRequests().WorshipEventInserted();
    };
    dm_.tbGroups->events().onNewRecord = [](Table&) {
        if (Program().ActiveModule != amImport)
            emit RuleRequests().WorshipGroupInserted();
    };
    dm_.tbPraise->events().onNewRecord = [](Table&) {
        if (Program().ActiveModule != amImport)
            emit RuleRequests().WorshipPraiseInserted();
    };
    // A template takes the current event's elements once, when it is first saved; saving it again
    // (a new name) must not add them a second time.
    dm_.tbTemplates->events().beforePost = [this](Table& t, Refusal&) {
        templateInserted_ = t.state() == qel::db::DatasetState::Insert;
    };
    rules::onSignal(dm_.tbTemplates, &Table::afterPost, this, [this] {
        const bool inserted = std::exchange(templateInserted_, false);
        if (inserted && Program().ActiveModule != amImport)
            worshipTemplatePosted();
    });
    // A template goes with its elements.
    dm_.tbTemplates->events().beforeDelete = [this](Table& worshipTemplate, Refusal& refusal) {
        deleteWithDetails(worshipTemplate, *dm_.tbTemplateElements, refusal);
    };

    // Christian learning.
    dm_.tbLearningTM->events().onNewRecord = [](Table&) { emit RuleRequests().LearningExperienceInserted(); };
    dm_.tbLearningTD->events().onNewRecord = [](Table&) { emit RuleRequests().LearningTopicInserted(); };
    dm_.tbLearning->events().onNewRecord = [](Table&) { emit RuleRequests().LearningRowInserted(); };
    dm_.tbLearningTM->events().beforeDelete = [this](Table& experience, Refusal& refusal) {
        deleteWithDetails(experience, *dm_.tbLearningTD, refusal);
    };

    // Places.
    rules::onSignal(dm_.tbPlacesRes, &Table::afterScroll, this, [this] {
        if (Program().ActiveModule != amPlacesReserve)
            return;
        Table& places = *dm_.tbPlacesInfo;
        if (places.isOpen())
            places.locate({QStringLiteral("Place")}, {dm_.tbPlacesRes->value("Place")});
        emit RuleRequests().ReservationScrolled();
    });
    // A reservation is of a place, on a date: the lists, forms and printouts find it by the place's
    // name, and one without a date books nothing while the office believes the place taken.
    dm_.tbPlacesRes->events().beforePost = [](Table& reservation, Refusal& refusal) {
        if (Program().ActiveModule < amPlacesList || Program().ActiveModule > amPlacesPrint)
            return;
        if (text(reservation, "Place").isEmpty())
            refusal.refuse(NoPlaceMessage);
        else if (reservation.value("Date").isNull())
            refusal.refuse(NoReservationDateMessage);
    };
    rules::onSignal(dm_.tbPlacesRes, &Table::afterInsert, this,
                    [] { emit RuleRequests().ReservationInserted(); });

    // Cast of events.
    dm_.tbCast->events().onNewRecord = [](Table& cast) {
        const auto& event = RuleRequests().CurrentCastEvent;
        cast.setValue("Event", event ? event() : QString());
        cast.setValue("Language", QStringLiteral("E"));
        cast.setValue("Costume Fitted", false);
        cast.setValue("Costume Checked Out", false);
        cast.setValue("Costume Returned", false);
        cast.setValue("Costume Appointment Date", QVariant());
        cast.setValue("Costume Appointment Time", QVariant());
    };
    dm_.tbCast->events().onCalcFields = [](qel::db::CalcRow& row) {
        row.setValue("ContactInfo", EventCastContactInfo(row.text("Home"), row.text("Cell"), row.text("E-Mail")));
    };

    // Visits and attendance of a person.
    dm_.tbVisitation->events().onNewRecord = [](Table&) {
        if (Program().ActiveModule == amVisitation)
            emit RuleRequests().VisitInserted();
    };
    rules::onSignal(dm_.tbVisitation, &Table::afterPost, this, [] {
        if (Program().ActiveModule == amVisitation)
            emit RuleRequests().VisitPosted();
    });
    dm_.tbAttendance->events().onNewRecord = [](Table&) {
        if (Program().ActiveModule == amIndAttendance)
            emit RuleRequests().AttendanceInserted();
    };
    // An event typed in another spelling of a listed one ("CHURCH", "church ") is stored as the
    // events list spells it, whichever window marks people or counts visitors.
    const auto storeListedEvent = [](const QString& field) {
        return [field](Table& row, Refusal&) {
            const QString typed = text(row, field);
            if (const auto listed = ListedSpelling(typed, Program().AttendanceEventsPickList); listed && *listed != typed)
                row.setValue(field, *listed);
        };
    };
    dm_.tbAttendance->events().beforePost = storeListedEvent(QStringLiteral("Event"));
    dm_.tbVisAtt->events().beforePost = storeListedEvent(QStringLiteral("Attendance Event"));

    // Prospects.
    rules::onSignal(dm_.tbInterestFile, &Table::afterScroll, this, [this] {
        if (Program().ActiveModule == amInterestFile)
            emit RuleRequests().InterestListsChanged(MemoToLines(text(*dm_.tbInterestFile, "Decisions")),
                                                     MemoToLines(text(*dm_.tbInterestFile, "Materials")));
    });
    dm_.tbInterestFile->events().onNewRecord = [](Table& interest) {
        if (Program().ActiveModule == amInterestFile)
            interest.setValue("Retired", false);
    };
}

void RecordRules::worshipTemplatePosted()
{
    Table& templates = *dm_.tbTemplates;
    Table& events = *dm_.tbEvents;
    Table& copies = *dm_.tbTemplateElements;
    if (!events.isOpen() || events.isEmpty())
        return;
    // All of the event's elements, or none, in their order; open cursors on the copies follow.
    qel::db::RowSet(templates.connection(), dm_.tbElements->definition(),
                    qel::db::Filter::where("Event ID Num", qel::db::Op::Equal, events.value("Event ID Num")))
        .orderedBy({"Element Order"})
        .copyTo(copies.definition(), schema::TemplateElementFields, {{"Template ID Num", templates.value("Template ID Num")}});
}

} // namespace qel::core
