#pragma once
// The collection operations of the library, one namespace over four headers: the queries and
// lazy filters; the copies, conversions and log strings; random choice, ordering and best-by;
// in-place list operations and element indices.

#include "foundation/core/collections/ArrayExtConversions.h"
#include "foundation/core/collections/ArrayExtQueries.h"
#include "foundation/core/collections/ArrayExtChoice.h"
#include "foundation/core/collections/ArrayExtLists.h"
