#pragma once
// What a grid shows and edits: rows of text values with a current row, in the manner of a
// dataset. A row being edited or inserted is posted when the grid moves to another row and can be
// cancelled while it is not. Plain C++ without Windows, so the tables behind a grid can be tested
// anywhere.
#include <string>

namespace ui {

class FonteGrade {
public:
    virtual ~FonteGrade() = default;

    virtual int RecordCount() const = 0;
    // The current row, -1 when there is none.
    virtual int RecNo() const = 0;
    // The value of field `campo` of row `linha` as the grid shows it.
    virtual std::wstring Valor(int linha, int campo) const = 0;

    // Makes `linha` current; an edit in progress on another row is posted first.
    virtual void Move(int linha) = 0;
    // Text typed into field `campo` of the current row, which goes into edit.
    virtual void SetText(int campo, const std::wstring& texto) = 0;
    // A new empty row before the current one (at the end when there is none); it becomes current.
    virtual void Insert() = 0;
    virtual void Delete() = 0;  // the current row
    virtual void Post() = 0;    // the current row's edit, when there is one
    // Drops the current row's unposted changes; a row inserted and not yet posted goes away.
    virtual void Cancel() = 0;
    virtual bool EmEdicao() const = 0;
};

}  // namespace ui
