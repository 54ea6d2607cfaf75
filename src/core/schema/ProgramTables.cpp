// Visitor counts and the church program modules: worship planner, nominating committees, schools,
// Christian learning, places and the cast of events.

#include "CommonNames.h"
#include "SchemaAreas.h"
#include "SchemaBuilders.h"

namespace qel::core::schema {

// Builds the program-module tables. Most parents named in detailOf are earlier entries of this
// same list, while Learning hangs from Individuals, which is defined in householdTables.
QList<TableDef> programTables()
{
    QList<TableDef> t;

    // VISITORATTENDANCE holds counts, not people: each row has a date, an event, an affiliation
    // and an int16 Number of Visitors (at most 32767), with no person key and no parent.
    t.append({"VISITORATTENDANCE",
              {autoInc("Vis Att ID Num"), date("Attendance Date"), text("Attendance Event", 20),
               text("Affiliation", 20), int16("Number of Visitors")},
              {index("ATTENDANCE DATE ORDER", {"Attendance Date"}),
               index("ATTENDANCE EVENT ORDER", {"Attendance Event", "Attendance Date"})},
              {},
              std::nullopt});

    // The importers of earlier sets walk the events and templates in key order as well.
    t.append({"WorshipEvents",
              {autoInc("Event ID Num"), text("Event Name", 20), date("Event Date"), time("Event Start Time"),
               text("Event Location", 20), text("Event Theme", 80), time("Event First Element Start Time"),
               memo("Event Comments")},
              {index("EVENT DATE ORDER", {"Event Date", "Event Name"}),
               index("EVENT NAME ORDER", {"Event Name", "Event Date"}),
               index("EVENT DATE REVERSE ORDER", {"Event Date", "Event Name"}),
               index("EVENT ID NUM ORDER", {"Event ID Num"})},
              "EVENT DATE REVERSE ORDER",
              std::nullopt});

    // WorshipEvents, above, declares EVENT DATE ORDER and EVENT DATE REVERSE ORDER over the same
    // columns and names the reverse one as its fourth entry. Its elements hang from it through
    // Event ID Num. ELEMENT ORDER sorts by event and then by the int16 Element Order, so one
    // event's elements list in sequence. Element Time is an int16, while Element Running Time is a
    // time value.
    t.append({"WorshipEventElements",
              {autoInc("Element ID Num"), int32("Event ID Num"), int32(IndivIdField), int16("Element Order"),
               text("Element Participant Type", 12), text("Element Participant Name", 40), text("Home Phone", 20),
               text("Work Phone", 20), text("Element", 40), text("Element Title", 40), int16("Element Time"),
               text("Element Location", 40), text("Element Audio", 40), text("Element Visual", 40),
               text("Element Lighting", 40), text("Element Deacon", 40), time("Element Running Time")},
              {index("EVENT ID NUM ORDER", {"Event ID Num"}),
               index("ELEMENT ID NUM ORDER", {"Element ID Num"}),
               index("ELEMENT TITLE ORDER", {"Element Title"}),
               index("ELEMENT PARTICIPANT NAME ORDER", {"Element Participant Name"}),
               index("ELEMENT ORDER", {"Event ID Num", "Element Order"})},
              "ELEMENT ORDER",
              detailOf("WorshipEvents", "Event ID Num")});

    // WorshipGroups stands alone: it has no parent, and its one index is also its fourth entry.
    t.append({"WorshipGroups",
              {autoInc("Group ID Num"), text("Group Name", 40), text("Group Leader", 40),
               text("Group Leader Home Phone", 20), text("Group Leader Work Phone", 20), memo("Responsibilities")},
              {index("GROUP NAME ORDER", {"Group Name"})},
              "GROUP NAME ORDER",
              std::nullopt});

    // WorshipPraise hangs from WorshipEvents but also stores its own Worship Date, so WORSHIP DATE
    // ORDER can list team members by date without the event row.
    t.append({"WorshipPraise",
              {autoInc("Praise Team ID Num"), int32("Event ID Num"), text("Name", 40), text("Home Phone", 20),
               text("Work Phone", 20), text("Role", 20), date("Worship Date")},
              {index("EVENT ID NUM ORDER", {"Event ID Num", "Name"}),
               index("WORSHIP DATE ORDER", {"Worship Date", "Name"})},
              "EVENT ID NUM ORDER",
              detailOf("WorshipEvents", "Event ID Num")});

    // WorshipTemplates is the parent of WorshipTemplateElements through Template ID Num, and is
    // indexed both by name and by key.
    t.append({"WorshipTemplates",
              {autoInc("Template ID Num"), text("Template Name", 30)},
              {index("TEMPLATE NAME ORDER", {"Template Name"}),
               index("TEMPLATE ID NUM ORDER", {"Template ID Num"})},
              "TEMPLATE NAME ORDER",
              std::nullopt});

    // Template elements carry the same text columns at the same lengths as WorshipEventElements,
    // without the person key, Element Time or Element Running Time, so each value fits the
    // matching event column. The only index is the template key; Element Order is not part of it.
    t.append({"WorshipTemplateElements",
              {autoInc("Template Element ID Num"), int32("Template ID Num"), int16("Element Order"),
               text("Element Participant Type", 12), text("Element Participant Name", 40), text("Home Phone", 20),
               text("Work Phone", 20), text("Element", 40), text("Element Title", 40), text("Element Location", 40),
               text("Element Audio", 40), text("Element Visual", 40), text("Element Lighting", 40),
               text("Element Deacon", 40)},
              {index("TEMPLATE ID NUM ORDER", {"Template ID Num"})},
              "TEMPLATE ID NUM ORDER",
              detailOf("WorshipTemplates", "Template ID Num")});

    // NomComID is the committee parent. Comm Title is only 15 characters, and COMM TITLE ORDER is
    // its fourth entry.
    t.append({"NomComID",
              {autoInc("Comm ID Num"), text("Comm Title", 15), text("Leader", 40), text("Secretary", 40),
               text("Pastor", 40)},
              {index("COMM ID NUM ORDER", {"Comm ID Num"}),
               index("COMM TITLE ORDER", {"Comm Title"})},
              "COMM TITLE ORDER",
              std::nullopt});

    // NomComMembers holds Last Name and Goes By at the same 20-character lengths as Individuals,
    // beside the person key. LAST NAME ORDER starts with Comm ID Num, so each committee's members
    // sort by name within that committee.
    t.append({"NomComMembers",
              {autoInc("Comm Mem ID Num"), int32("Comm ID Num"), int32(IndivIdField), text("Last Name", 20),
               text("Goes By", 20)},
              {index("COMM MEM ID NUM ORDER", {"Comm Mem ID Num"}),
               index("COMM ID NUM ORDER", {"Comm ID Num"}),
               index("INDIV ID NUM ORDER", {IndivIdField}),
               index("LAST NAME ORDER", {"Comm ID Num", "Last Name", "Goes By"})},
              "LAST NAME ORDER",
              detailOf("NomComID", "Comm ID Num")});

    // Office is 30 characters here, as in the Offices tables. OFFICE ORDER groups rows by
    // committee before office name.
    t.append({"NomComOffices",
              {autoInc("Comm Office ID Num"), int32("Comm ID Num"), text("Office", 30)},
              {index("COMM OFFICE ID NUM ORDER", {"Comm Office ID Num"}),
               index("COMM ID NUM ORDER", {"Comm ID Num"}),
               index("OFFICE ORDER", {"Comm ID Num", "Office"})},
              "OFFICE ORDER",
              detailOf("NomComID", "Comm ID Num")});

    // Schools has the same school columns and lengths as ChildRegistry, with Level at 11.
    t.append({"Schools",
              {autoInc("School ID Num"), text("School Name", 40), text("School Address", 40), text("School City", 20),
               text("School State", 4), text("School Zip", 10), text("School Phone", 20), text("Level", 11)},
              {index("SCHOOL NAME ORDER", {"School Name"})},
              "SCHOOL NAME ORDER",
              std::nullopt});

    // Learning rows hang from Individuals. Every index except CL ID NUM ORDER starts with the
    // person key, so each one lists a person's records together. EXPERIENCE DATE ORDER and
    // EXPERIENCE DATE DESC ORDER list the same columns.
    t.append({"Learning",
              {autoInc("CL ID Num"), int32(IndivIdField), text("Experience", 40), text("Topic", 40),
               text("Teacher", 30), date("Date"), text("Response", 20), memo("Comments"), int16("Sequence")},
              {index("TEACHER ORDER", {IndivIdField, "Teacher", "Topic"}),
               index("EXPERIENCE DATE DESC ORDER", {IndivIdField, "Experience", "Date"}),
               index("EXPERIENCE DATE ORDER", {IndivIdField, "Experience", "Date"}),
               index("SEQUENCE ORDER", {IndivIdField, "Experience", "Sequence"}),
               index("INDIV ID NUM ORDER", {IndivIdField}),
               index("CL ID NUM ORDER", {"CL ID Num"})},
              "INDIV ID NUM ORDER",
              detailOf("Individuals", IndivIdField)});

    // LearningTM is the parent of LearningTD. Its Experience is 40 characters, like the Experience
    // column of Learning.
    t.append({"LearningTM",
              {autoInc("Learn TM ID Num"), text("Experience", 40), memo("Response")},
              {index("EXPERIENCE ORDER", {"Experience"}),
               index("LEARN TM ID NUM ORDER", {"Learn TM ID Num"})},
              "EXPERIENCE ORDER",
              std::nullopt});

    // DATE ORDER and SEQUENCE ORDER end with the Learn TD ID Num key, so rows with the same date
    // or sequence under one LearningTM row still come out in a fixed order. Example: two topics on
    // the same date with keys 7 and 9 list 7, then 9.
    t.append({"LearningTD",
              {autoInc("Learn TD ID Num"), int32("Learn TM ID Num"), text("Topic", 40), text("Teacher", 30),
               date("Date"), int16("Sequence"), memo("Comments")},
              {index("TEACHER ORDER", {"Learn TM ID Num", "Teacher", "Topic"}),
               index("DATE ORDER", {"Learn TM ID Num", "Date", "Learn TD ID Num"}),
               index("TOPIC ORDER", {"Learn TM ID Num", "Topic"}),
               index("SEQUENCE ORDER", {"Learn TM ID Num", "Sequence", "Learn TD ID Num"}),
               index("LEARN TM ID NUM ORDER", {"Learn TM ID Num"})},
              "LEARN TM ID NUM ORDER",
              detailOf("LearningTM", "Learn TM ID Num")});

    // PlacesInfo holds each place's rates and deposits as money columns and Capacity as an int16.
    // It has no fourth entry and no parent.
    t.append({"PlacesInfo",
              {autoInc("Places ID Num"), text("Place", 40), int16("Capacity"), logical("Attendant Required"),
               money("Key Deposit"), money("Cleaning Deposit"), logical("Office Approved Use"),
               logical("Church Activity Use"), logical("Member Use"), money("Member Use Rate"),
               text("Member Use Rate Per", 20), logical("Community Use"), money("Community Use Rate"),
               text("Community Use Rate Per", 20), text("Overtime Charges", 20), memo("Notes")},
              {index("PLACES ID NUM ORDER", {"Places ID Num"}),
               index("PLACES ORDER", {"Place"})},
              {},
              std::nullopt});

    // PlacesReservations stores Places ID Num but is not declared a detail of PlacesInfo. It keeps
    // its own Place, Capacity, rate and deposits, and its date, group and place indexes sort by
    // the Place text rather than by the key.
    t.append({"PlacesReservations",
              {autoInc("Places Res ID Num"), int32("Places ID Num"), text("Place", 40), int16("Capacity"),
               text("Reservation Type", 27), text("Group Name", 40), text("Activity", 40), date("Date"),
               time("Start Time"), time("End Time"), money("Rate"), logical("Attendant Required"),
               text("Attendant", 40), text("Attendant Phone", 20), money("Key Deposit"), money("Cleaning Deposit"),
               text("Overtime Charges", 20), text("Contact Name", 40), text("Contact Address", 40),
               text("Contact City", 20), text("Contact State", 4), text("Contact Zip", 10),
               text("Contact Phone", 20), text("Contact E-Mail", 40), date("Date Key Picked Up"),
               date("Date Key Returned"), logical("Key Deposit Returned"), money("Cleaning Deposit Returned"),
               text("Reservation Taken By", 40), memo("Notes")},
              {index("PLACES RES ID NUM ORDER", {"Places Res ID Num"}),
               index("DATE ORDER", {"Date", "Place"}),
               index("GROUP NAME ORDER", {"Group Name", "Date", "Place"}),
               index("PLACE ORDER", {"Place", "Date", "Group Name"})},
              {},
              std::nullopt});

    // PlacesBlackouts names PLACES ID NUM ORDER (place, Day, Time Start) as its fourth entry and,
    // like PlacesReservations, has no declared parent.
    t.append({"PlacesBlackouts",
              {autoInc("Blackouts ID Num"), int32("Places ID Num"), text("Day", 10), time("Time Start"),
               time("Time End")},
              {index("PLACES ID NUM ORDER", {"Places ID Num", "Day", "Time Start"}),
               index("DAY ORDER", {"Day", "Time Start"})},
              "PLACES ID NUM ORDER",
              std::nullopt});

    // "ContactInfo" is calculated, not stored (see calculatedFields()). The cast lists order by
    // "E-MAIL ORDER" as well.
    t.append({"EventCast",
              {autoInc("Event Cast ID Num"), text("Event", 25), text("First Name", 15), text("Last Name", 15),
               text("Home", 12), text("Cell", 12), text("E-Mail", 40), text("Role", 25), text("Team", 1),
               text("Language", 1), text("Category", 25), date("Costume Appointment Date"),
               time("Costume Appointment Time"), logical("Costume Fitted"), int32("Costume Number"),
               logical("Costume Checked Out"), logical("Costume Returned")},
              {index("EVENT CAST ID NUM ORDER", {"Event Cast ID Num"}),
               index("EVENT ORDER", {"Event", "Last Name", "First Name"}),
               index("LAST NAME ORDER", {"Last Name", "First Name"}),
               index("LAST NAME AND ROLE ORDER", {"Last Name", "First Name", "Role", "Team"}),
               index("ROLE AND LAST NAME ORDER", {"Role", "Team", "Last Name", "First Name"}),
               index("COSTUME NUMBER ORDER", {"Costume Number"}),
               index("COSTUME APPOINTMENT DATE ORDER",
                     {"Costume Appointment Date", "Costume Appointment Time", "Last Name", "First Name"}),
               index("CATEGORY AND LAST NAME ORDER", {"Category", "Role", "Team", "Last Name", "First Name"}),
               index("E-MAIL ORDER", {"E-Mail"})},
              "LAST NAME ORDER",
              std::nullopt});

    // EventCast, above, stores Team and Language as one-character text. Its indexes combine role,
    // team, category and costume fields with the names, and its fourth entry is LAST NAME ORDER.
    return t;
}

} // namespace qel::core::schema
