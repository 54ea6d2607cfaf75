/*
 * A fixture that extends ClerkSetTest with two learning templates and helpers that write and read
 * learning rows. SetUp runs the base set-up first and then inserts the Pastor's Class template,
 * its topics in sequence 1 to 3, and the topicless Baptism Prep template, keeping both keys. Tests
 * add per-person rows with addRow after SetUp, and rowsOf reads them back in key order.
 */
#pragma once

// The small congregation with two learning experiences: "Pastor's Class" (three topics, one
// without a date, and responses) and "Baptism Prep" (no topics), and helpers that add and read
// learning rows.

#include "../clerk/ClerkSet.h"
#include "support/SetUpBase.h"

#include <QDate>

class LearningSetTest : public ClerkSetTest {
protected:
    static inline const QString PastorsClass = QStringLiteral("Pastor's Class");
    static inline const QString BaptismPrep = QStringLiteral("Baptism Prep");

    void SetUp() override
    {
        // The base set-up must run before the template inserts below.
        QEL_SET_UP_BASE(ClerkSetTest);
        pastorsClass = insert("LearningTM", "Learn TM ID Num",
                              {{"Experience", PastorsClass}, {"Response", QStringLiteral("Attended\nExcused\n\nAbsent")}});
        addTopic(pastorsClass, "Creeds", "Jim O'Brien", QDate(2009, 9, 13), 1, "Bring the hymnal.");
        addTopic(pastorsClass, "Sacraments", "Sue Baker", QVariant(), 2);
        addTopic(pastorsClass, "Church History", "Jim O'Brien", QDate(2009, 9, 27), 3);
        baptismPrep = insert("LearningTM", "Learn TM ID Num", {{"Experience", BaptismPrep}});
    }

public:
    // An invalid date leaves the Date field out of the insert, which is how the Sacraments topic
    // stays undated.
    void addTopic(qint32 templateId, const char* topic, const char* teacher, const QVariant& date, int sequence,
                  const char* notes = "")
    {
        QVariantMap fields{{"Learn TM ID Num", templateId}, {"Topic", QString::fromUtf8(topic)},
                           {"Teacher", QString::fromUtf8(teacher)}, {"Sequence", sequence},
                           {"Comments", QString::fromUtf8(notes)}};
        if (date.isValid())
            fields.insert(QStringLiteral("Date"), date);
        insert("LearningTD", "Learn TD ID Num", fields);
    }

    // Returns the new "CL ID Num" key. The default date is invalid, so such rows are stored
    // without a date.
    qint32 addRow(qint32 indivId, const QString& experience, const QString& topic, const QString& teacher = {},
                  const QVariant& date = {}, const QString& response = {}, const QString& comments = {})
    {
        QVariantMap fields{{"Indiv ID Num", indivId}, {"Experience", experience}, {"Topic", topic},
                           {"Teacher", teacher}, {"Response", response}, {"Comments", comments}};
        if (date.isValid())
            fields.insert(QStringLiteral("Date"), date);
        return insert("Learning", "CL ID Num", fields);
    }

    // "Topic|Teacher|Date|Response" of a person's rows of an experience in key order.
    QStringList rowsOf(qint32 indivId, const QString& experience)
    {
        // The person and experience are bound positionally to the two placeholders.
        QSqlQuery rows = db.exec(QStringLiteral("SELECT \"Topic\", \"Teacher\", \"Date\", \"Response\" FROM \"Learning\" "
                                                "WHERE \"Indiv ID Num\" = ? AND \"Experience\" = ? ORDER BY \"CL ID Num\""),
                                 {indivId, experience});
        QStringList texts;
        while (rows.next())
            texts << QStringList{rows.value(0).toString(), rows.value(1).toString(),
                                 isoDate(rows.value(2)), rows.value(3).toString()}
                         .join(QLatin1Char('|'));
        return texts;
    }

    static QString isoDate(const QVariant& value)
    {
        // The date may come back as a QDate or as text. Text is cut to its first 10 characters, so
        // "2009-09-13 00:00:00" becomes "2009-09-13".
        return value.typeId() == QMetaType::QDate ? value.toDate().toString(Qt::ISODate) : value.toString().left(10);
    }

    // These keys stay 0 until SetUp stores the template keys that addTopic links topics to.
    qint32 pastorsClass = 0;
    qint32 baptismPrep = 0;
};
