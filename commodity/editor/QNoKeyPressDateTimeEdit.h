#ifndef QNOKEYPRESSDATETIMEEDIT_H
#define QNOKEYPRESSDATETIMEEDIT_H

#include <QDateTimeEdit>

// A date field that takes no keys; values come from code and the calendar.
class QNoKeyPressDateTimeEdit : public QDateTimeEdit
{
    Q_OBJECT
public:
    explicit QNoKeyPressDateTimeEdit(const QDate &date, QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

#endif // QNOKEYPRESSDATETIMEEDIT_H
