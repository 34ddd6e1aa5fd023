/*
 * Pins down how Json reads and writes values by dotted path, and what it falls back to when a
 * path, a type, a text or a file doesn't fit. The two table-driven tests cover the getters and
 * set(), with the expected result given as text so that one column serves several types. The
 * remaining tests cover string lists, lookups from another start object, broken input and a round
 * trip through a file. Each test builds its own documents, so the tests share no state and can run
 * in any order.
 */
#include "app/Json.h"
#include "tests/support/TestSupport.h"

#include <QTemporaryDir>

class JsonTest : public QObject
{
    Q_OBJECT
private slots:
    void gettersFollowPathsAndTypes_data();
    void gettersFollowPathsAndTypes();
    void setCreatesAndReplacesObjects_data();
    void setCreatesAndReplacesObjects();
    void stringListsRoundTrip();
    void startObjectOverridesRoot();
    void invalidTextAndMissingFileGiveEmptyRoot();
    void saveAndLoadFile();
};

// A suffix after '#' in the path column picks the getter and is cut off before the lookup: "n#int"
// reads "n" with getInt. A path without a suffix is read with getString.
void JsonTest::gettersFollowPathsAndTypes_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");

    QTest::newRow("nested string") << R"({"a":{"b":"x"}})"
                                   << "a.b"
                                   << "x";
    QTest::newRow("missing member") << R"({"a":{"b":"x"}})"
                                    << "a.c"
                                    << "default";
    // "a.b" is a string and has no members, so going one step further ends in the default.
    QTest::newRow("path through a string") << R"({"a":{"b":"x"}})"
                                           << "a.b.c"
                                           << "default";
    // 2.0 counts as an integer because it has no fraction; 3.5 below falls back to the default and
    // isn't rounded.
    QTest::newRow("whole number") << R"({"n":2.0})"
                                  << "n#int"
                                  << "2";
    // Strings are not converted to numbers: "2" gives the default -1.
    QTest::newRow("string is no int") << R"({"n":"2"})"
                                      << "n#int"
                                      << "-1";
    QTest::newRow("fraction is no int") << R"({"n":3.5})"
                                        << "n#int"
                                        << "-1";
    QTest::newRow("bool") << R"({"a":{"ok":true}})"
                          << "a.ok#bool"
                          << "true";
    QTest::newRow("double") << R"({"d":1.25})"
                            << "d#double"
                            << "1.25";
    // "a..b" is walked as the three names "a", "" and "b"; the empty one is a real key and isn't
    // skipped.
    QTest::newRow("empty name between dots") << R"({"a":{"":{"b":"y"}}})"
                                             << "a..b"
                                             << "y";
}

void JsonTest::gettersFollowPathsAndTypes()
{
    QFETCH(QString, json);
    QFETCH(QString, path);
    QFETCH(QString, expected);

    const Json document(json);
    // section() returns an empty string when there is no '#', which leads to the string branch at
    // the end of the chain.
    const QString kind = path.section(QLatin1Char('#'), 1);
    const QString realPath = path.section(QLatin1Char('#'), 0, 0);
    if (kind == QLatin1String("int"))
        QCOMPARE(QString::number(document.getInt(realPath, -1)), expected);
    else if (kind == QLatin1String("bool"))
        QCOMPARE(QString::fromLatin1(document.getBool(realPath, false) ? "true" : "false"),
                 expected);
    else if (kind == QLatin1String("double"))
        QCOMPARE(QString::number(document.getDouble(realPath, 0.0)), expected);
    else
        QCOMPARE(document.getString(realPath, QStringLiteral("default")), expected);
}

// Each row sets the number 1 at the path and compares the whole document, so changes beside the
// path show up too.
void JsonTest::setCreatesAndReplacesObjects_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");

    QTest::newRow("creates levels") << "{}"
                                    << "a.b.c"
                                    << R"({"a":{"b":{"c":1}}})";
    // The number in the way gives place to an object, since a path can't continue below a number;
    // its old value 5 is lost.
    QTest::newRow("replaces a number") << R"({"a":5})"
                                       << "a.b"
                                       << R"({"a":{"b":1}})";
    // QJsonObject keeps its keys sorted, so the new "b" is printed before the older "x".
    QTest::newRow("keeps siblings") << R"({"a":{"x":2}})"
                                    << "a.b"
                                    << R"({"a":{"b":1,"x":2}})";
    // For set(), a leading dot ends the path at the empty key: the value lands under "" and the
    // "a" after the dot creates nothing.
    QTest::newRow("leading dot names the empty key") << "{}"
                                                     << ".a"
                                                     << R"({"":1})";
}

void JsonTest::setCreatesAndReplacesObjects()
{
    QFETCH(QString, json);
    QFETCH(QString, path);
    QFETCH(QString, expected);

    Json document(json);
    document.set(path, QJsonValue(1));
    // The compact form has no blanks or line breaks, which makes an exact comparison of the text
    // possible.
    QCOMPARE(document.toString(QJsonDocument::Compact), expected);
}

void JsonTest::stringListsRoundTrip()
{
    Json document;
    document.set(QStringLiteral("list"), QStringList {QStringLiteral("x"), QStringLiteral("y")});
    QCOMPARE(document.toString(QJsonDocument::Compact), QStringLiteral(R"({"list":["x","y"]})"));

    // An element that isn't a string becomes an empty string in its place, so the list keeps its
    // length and the positions of the others. A missing list gives an empty one.
    const Json mixed(QStringLiteral(R"({"list":[1,"y"]})"));
    QCOMPARE(mixed.getStringList(QStringLiteral("list")),
             (QStringList {QString(), QStringLiteral("y")}));
    QVERIFY(mixed.getStringList(QStringLiteral("none")).isEmpty());
}

// The third argument replaces the root for a single lookup. With a filled object "a.b" gives
// "start"; an empty object counts as not given, and the same path gives "root" again.
void JsonTest::startObjectOverridesRoot()
{
    const Json document(QStringLiteral(R"({"a":{"b":"root"}})"));
    QJsonObject start;
    start.insert(QStringLiteral("a"), QJsonObject {{QStringLiteral("b"), QStringLiteral("start")}});
    QCOMPARE(document.getString(QStringLiteral("a.b"), QString(), start), QStringLiteral("start"));
    QCOMPARE(document.getString(QStringLiteral("a.b"), QString(), QJsonObject()),
             QStringLiteral("root"));
}

void JsonTest::invalidTextAndMissingFileGiveEmptyRoot()
{
    // The text breaks off after the colon. The part already read is dropped, and the document
    // behaves like an empty object.
    const Json broken(QStringLiteral("{\"a\": "));
    QCOMPARE(broken.getString(QStringLiteral("a"), QStringLiteral("d")), QStringLiteral("d"));
    QCOMPARE(broken.toString(QJsonDocument::Compact), QStringLiteral("{}"));

    // The second argument makes the constructor take the first as a file path instead of JSON
    // text.
    const Json missing(QStringLiteral("/nonexistent/file.json"), true);
    QCOMPARE(missing.toString(QJsonDocument::Compact), QStringLiteral("{}"));
}

// The name passes through set(), save() and a load from disk, which also shows that text outside
// ASCII survives the file's encoding.
void JsonTest::saveAndLoadFile()
{
    // The folder is deleted together with this object, so it has to live until the document has
    // been loaded again.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.json"));
    Json document;
    document.set(QStringLiteral("shop.name"), QStringLiteral("小店"));
    document.save(path, QJsonDocument::Compact);

    const Json loaded(path, true);
    QCOMPARE(loaded.getString(QStringLiteral("shop.name")), QStringLiteral("小店"));
}

TORAVI_TEST_CLASS(JsonTest)
#include "JsonTest.moc"
