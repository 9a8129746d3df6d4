#pragma once

#include "dataset/DatabaseError.h"

// The database must be brought up to date and this login may not change its
// tables: the text says who must start the program on it first. A database
// error whose text is already in words for people.
class EUpgradeRefused : public EDatabaseError {
public:
    using EDatabaseError::EDatabaseError;
};
