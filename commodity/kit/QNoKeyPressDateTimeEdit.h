/*
 * Declares a date field whose date getters and setters hide the non-virtual ones of QDateTimeEdit,
 * so a call through a base class pointer bypasses the empty state.
 */
#ifndef QNOKEYPRESSDATETIMEEDIT_H
#define QNOKEYPRESSDATETIMEEDIT_H

#include <QDateTimeEdit>

// A date field that takes no keys and may be empty; values come from code and the calendar.
class QNoKeyPressDateTimeEdit : public QDateTimeEdit
{
    Q_OBJECT
public:
    explicit QNoKeyPressDateTimeEdit(const QDate &date, QWidget *parent = nullptr);

    void setNullable(bool enable);
    bool isNullable() const { return emptyAllowed; }
    // isNull reports true only if setNullable(true) was called as well.
    void setNull(bool empty);
    bool isNull() const { return emptyAllowed && nullValue; }

    QDateTime dateTime() const;
    QDate date() const;
    QTime time() const;
    // Only stores the text; it appears at the next setNull(false), which a repaint also runs.
    void setText(const QString &text);

    QValidator::State validate(QString &text, int &position) const override;

public slots:
    void setDateTime(const QDateTime &value);
    void setDate(const QDate &value);
    void setTime(const QTime &value);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool nullValue = false;
    bool emptyAllowed = false;
    // Shown in place of the date while it is not empty; setting a valid date, time or both drops
    // it.
    QString customText;
};

#endif // QNOKEYPRESSDATETIMEEDIT_H
