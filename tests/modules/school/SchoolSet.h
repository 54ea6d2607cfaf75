/*
 * Builds the school fixture on top of the clerk fixture by adding two schools, the Smith family,
 * three children and a ChildRegistry row for each child. Every child is added to the Smith family
 * through child(), whatever their last name, so later tests can add more children the same way.
 * The fixed Now puts every test in the 2025–26 school year.
 */
#pragma once

// The small congregation with children: Tom Anderson (minor child), and the Smith family ("Smith,
// John and Mary") with two children and an independent minor, their school rows and two schools.

#include "../clerk/ClerkSet.h"
#include "support/SetUpBase.h"

class SchoolSetTest : public ClerkSetTest {
protected:
    // The school year of the fixture: 15 March 2026 (before 1 June).
    static inline const QDateTime Now{QDate(2026, 3, 15), QTime(10, 0)};

    // The base set-up has to run first, because the inserts below use its database.
    void SetUp() override
    {
        QEL_SET_UP_BASE(ClerkSetTest);
        insert("Schools", "School ID Num", {{"School Name", "Lincoln Elementary"}, {"School Address", "1 School Rd"},
                                            {"School City", "Springfield"}, {"School State", "IL"},
                                            {"School Zip", "62701"}, {"School Phone", "217-555-0300"},
                                            {"Level", "Elementary"}});
        insert("Schools", "School ID Num", {{"School Name", "St. Mary's High"}, {"Level", "High School"}});
        // The family id is kept before any child is added, since child() writes it into each
        // child's row.
        smiths = insert("FamilyRecords", "Family ID Num",
                        {{"Family Name", "Smith, John and Mary"}, {"resAddress1", "9 Birch Ln"}, {"resCity", "Springfield"},
                         {"resState", "IL"}, {"resZip", "62704"}, {"Home Phone", "217-555-0109"}});
        anna = child("Smith", "Anna", "Minor Child", "2017-05-02", {{"Affiliation", "Grace"}});
        ben = child("Smith", "Ben", "Minor Child", "2011-02-10");
        cara = child("Jones", "Cara", "Independent Minor", "2010-08-20");
        // Anna's 1 June and Ben's 31 May 2029 match dates the grade arithmetic can give, so both
        // forms of the date are in the data.
        register_(anna, "Lincoln Elementary", "Elementary", QDate(2029, 6, 1)); // grade 5
        register_(ben, "St. Mary's High", "High School", QDate(2029, 5, 31));    // grade 9
        register_(cara, "St. Mary's High", "High School", QDate(2026, 6, 1));    // grade 12
    }

public:
    // Adds a child with the "Child of Member" relation to the Smith family and returns the new
    // Indiv ID Num. Each call gives the next Family Rank Order.
    qint32 child(const QString& last, const QString& first, const QString& status, const QString& birth, QVariantMap more = {})
    {
        more.insert(QStringLiteral("Family ID Num"), smiths);
        more.insert(QStringLiteral("Family Status"), status);
        more.insert(QStringLiteral("Birth"), birth);
        more.insert(QStringLiteral("Family Rank Order"), ++rank_);
        return addPerson(last, first, QStringLiteral("Child of Member"), QVariant(), more);
    }

    // Saves one ChildRegistry row, which is what makes a child "marked".
    void register_(qint32 indivId, const QString& school, const QString& level, const QDate& graduation)
    {
        insert("ChildRegistry", "Child Registry ID Num",
               {{"Indiv ID Num", indivId}, {"School Name", school}, {"Level", level}, {"Graduation Date", graduation}});
    }

    qint32 smiths = 0;
    qint32 anna = 0;
    qint32 ben = 0;
    qint32 cara = 0;

private:
    // Pre-incremented in child(), so the first child gets rank 3.
    int rank_ = 2;
};
