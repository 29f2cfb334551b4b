// Command tables: a class lists its command handlers as data.
#pragma once

#include <cstddef>

#include "gui/types.h"

template <class T> struct CommandEntry {
    UINT id;
    void (T::*handler)();
};

template <class T, std::size_t N> BOOL DispatchCommand(T* self, const CommandEntry<T> (&table)[N], UINT id) {
    for (const auto& entry : table) {
        if (entry.id == id) {
            (self->*entry.handler)();
            return TRUE;
        }
    }
    return FALSE;
}
