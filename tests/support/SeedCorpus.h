// The seed corpora of the fuzz entries, as the replay tests read them: every file of
// tests/fixtures/fuzz/<corpus>/, by name.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <vector>

namespace tovrak::test {

struct Seed {
    QString name;
    QByteArray bytes;
};

// The corpus's files in name order; one that cannot be read fails the test and is left out.
inline std::vector<Seed> SeedCorpus(const char* corpus) {
    const QDir folder(QStringLiteral(TOVRAK_FIXTURES "/fuzz/") + QLatin1String(corpus));
    std::vector<Seed> seeds;
    for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
        QFile f(folder.filePath(name));
        if (!f.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "cannot read the seed " << name.toStdString();
            continue;
        }
        seeds.push_back({name, f.readAll()});
    }
    return seeds;
}

}  // namespace tovrak::test
