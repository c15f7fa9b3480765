#pragma once
#include "codelists/BoundComboBox.h"

// What a simple lookup box reads and how it behaves.
struct SimpleTableBoxDef
{
    enum class Bind { Fills, Nothing, EmptiesOnly };
    const char* sql;          // ID first, name second, ordered by name
    const char* description;  // of its error box ("Problém s otvorením tabuľky "Forma".")
    bool emptySelected;       // the empty first item is selected after a fill
    Bind bind;                // what binding the box does
    const char* file;         // its source, named in the error box
    int line;
};

// A lookup box that keeps only the chosen row's ID: an empty first item (ID
// 0), then the rows of its table by name. The owner sets m_nID before binding
// (or before Fill) to have that row selected and reads m_nID afterwards: the
// choice is taken at every selection the user makes and when the dialog
// finishes (0 when nothing is selected then).
class CSimpleTableBox : public CBoundComboBox
{
    Q_OBJECT
public:
    CSimpleTableBox(const SimpleTableBoxDef& def, QWidget* parent);
    ~CSimpleTableBox() override;

    void Fill();
    // The data of the selected item; 0 when none is selected.
    long SelectedID() const;

    long m_nID = 0;

protected:
    void PreSubclassWindow() override;
    void OnDestroy() override;

private:
    const SimpleTableBoxDef& m_def;
};

// The fourteen boxes: one definition each.
#define VESTORIA_SIMPLE_BOX(Class, Sql, Description, EmptySelected, BindMode)                                  \
    class Class : public CSimpleTableBox                                                                        \
    {                                                                                                           \
    public:                                                                                                     \
        explicit Class(QWidget* parent = nullptr) : CSimpleTableBox(kDef, parent) {}                            \
                                                                                                                \
    private:                                                                                                    \
        static constexpr SimpleTableBoxDef kDef{Sql, Description, EmptySelected,                                \
                                                SimpleTableBoxDef::Bind::BindMode, __FILE__, __LINE__};          \
    }
