#pragma once

// Made-up names for benchmark tables: three syllables out of twenty, 8,000 different names.

#include <QString>

inline QString syllableName(int n)
{
    static const char* syllables[] = {"an", "ber", "cal", "dor", "el", "fin", "gar", "hol", "is", "jen",
                                      "kel", "lor", "mar", "nor", "ol", "per", "quin", "ros", "sten", "tor"};
    QString name;
    for (int i = 0; i < 3; ++i) {
        name += QString::fromLatin1(syllables[n % 20]);
        n /= 20;
    }
    name[0] = name[0].toUpper();
    return name;
}
