#ifndef MEDIAPICKERFRAME_H
#define MEDIAPICKERFRAME_H

#include "net/KeyedAnswer.h"

#include <QMargins>
#include <QString>

class QBoxLayout;
class QClickLabel;
class QHBoxLayout;
class QJsonValue;
class QPushButton;
class QWidget;

// What the picture and video pickers share: the title row, the bottom row, the requests whose
// replies come back to the picker, and how the server's values are read.
namespace MediaPickerFrame {

struct TitleRow
{
    QHBoxLayout *layout = nullptr;
    QPushButton *minimise = nullptr;
    QPushButton *close = nullptr;
};

struct BottomRow
{
    QWidget *widget = nullptr;
    QClickLabel *spaceLink = nullptr;
    QPushButton *save = nullptr;
    QPushButton *cancel = nullptr;
};

// The window's shadow frame, the title and its buttons, the bottom row and thin scroll bars, for
// the picker of the given object name.
QString frameSheet(const QString &objectName);
// The bold title, then minimise and close at the right; appended to outer.
TitleRow
addTitleRow(QWidget *window, QBoxLayout *outer, const QString &title, const QMargins &margins);
// The link into the shop's space, then "确定" and "取消"; appended to outer.
BottomRow addBottomRow(QWidget *window, QBoxLayout *outer, const QString &linkText);

// The merchant platform's address, ending in "/".
QString basePath();
// Sends a GET through the shared client; its reply or failure reaches onAnswer once, and not at
// all once context is gone. The request's key, empty when nothing was sent.
QString send(const QString &url, QObject *context, KeyedAnswer::Continuation onAnswer);
// A scalar of the server's JSON as text (numbers in full); arrays, objects and null are empty.
QString text(const QJsonValue &value);
QString encoded(const QString &value);
// A tool tip that shows the server's text as it is, markup included.
QString plainTip(const QString &text);

} // namespace MediaPickerFrame

#endif // MEDIAPICKERFRAME_H
