#pragma once

#include <QIcon>

// The pictures of a list page's commands, drawn at run time.
enum class ListIcon { New, Edit, Delete, Export, Print, Search, Find, Reset, Open, Invoice };

class ListIcons {
public:
    static QIcon Get(ListIcon icon);
};
