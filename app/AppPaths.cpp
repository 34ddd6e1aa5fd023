#include "AppPaths.h"

#include <QStandardPaths>

QString AppPaths::documents()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString AppPaths::productDir()
{
    return documents() + QStringLiteral("/ToraviAssist");
}

QString AppPaths::userDataBaseDir()
{
    return documents() + QStringLiteral("/ToraviAssistData");
}
