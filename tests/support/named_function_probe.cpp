// Two registered classes that share a function name: naming functions on the command line runs
// only the classes that have them, each with only its own names.
#include "TestSupport.h"

#include <cstdio>

namespace {
QStringList &ran()
{
    static QStringList names;
    return names;
}
} // namespace

class First : public QObject
{
    Q_OBJECT
private slots:
    void shared() { ran() << QStringLiteral("First::shared"); }
    void onlyFirst() { ran() << QStringLiteral("First::onlyFirst"); }
};

class Second : public QObject
{
    Q_OBJECT
private slots:
    void shared() { ran() << QStringLiteral("Second::shared"); }
    void other() { ran() << QStringLiteral("Second::other"); }
};

TORAVI_TEST_CLASS(First)
TORAVI_TEST_CLASS(Second)

int main(int argc, char **argv)
{
    const int status = TestSupport::runRegistered(argc, argv);
    printf("ran: [%s]\n", qPrintable(ran().join(QLatin1Char(' '))));
    return status;
}

#include "named_function_probe.moc"
