#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>
#include <vector>

// The pool indexes of the values a column of a reader has shown, found by a
// key of each (a text's bytes, a blob's id) as many times a row as there are
// columns: open addressing over one array, keys one after another in another.
class SharedValueIndex {
public:
    explicit SharedValueIndex(int maxKeys) : m_maxKeys(maxKeys) {}

    // The pool index kept for key.
    std::optional<quint32> find(QByteArrayView key) const;
    // Keeps index for key (not kept yet); false when maxKeys are kept already.
    bool add(QByteArrayView key, quint32 index);

private:
    struct Slot {
        quint32 hash = 0;
        quint32 index = 0;
        quint32 keyStart = 0;
        quint32 keyLength = 0;
        bool used = false;
    };

    static quint32 hashOf(QByteArrayView key);
    qsizetype slotOf(QByteArrayView key, quint32 hash) const; // its slot or the free one to use
    void grow();

    std::vector<Slot> m_slots = std::vector<Slot>(16); // a power of two, at most half used
    QByteArray m_keys;
    int m_count = 0;
    int m_maxKeys;
};
