#pragma once
#include <QLineEdit>
#include <QPointer>

// A one-line edit over one cell of a list. It starts with the caret before the old text,
// widens while text is typed, and ends when it loses the focus: Enter keeps the text, Escape
// cancels. The end is reported once by EditEnded, then the edit deletes itself.
class CInPlaceEdit : public QLineEdit
{
    Q_OBJECT
public:
    CInPlaceEdit(int nItem, int nSubItem, const QString& strInitText);

    // Shows the edit over rect of pList (in the coordinates of its viewport when the list
    // scrolls) and gives it the focus. The focus goes back to pList when the edit ends.
    bool Create(QWidget* pList, const QRect& rect, Qt::Alignment alignment, int nId);

    int m_nItem;
    int m_nSubItem;
    QString m_strInitText;
    bool m_bEsc = false;

signals:
    // strText is empty and bCancelled true when the edit was cancelled with Escape.
    void EditEnded(int nItem, int nSubItem, const QString& strText, bool bCancelled);

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void OnChar();
    QPointer<QWidget> m_pList;
    bool m_bEnded = false;
};
