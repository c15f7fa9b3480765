#pragma once
#include <QLineEdit>

// The filter box on the link chooser's button row (control 1000).
class CSuvisFilterEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit CSuvisFilterEdit(QWidget* parent = nullptr) : QLineEdit(parent)
    {
        setObjectName(QStringLiteral("1000"));
    }
};
