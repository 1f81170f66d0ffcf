#pragma once
// The collection operations of the library, one namespace over four headers: the queries and
// lazy filters, and the copies, conversions and log strings.

#include "foundation/core/collections/ArrayExtConversions.h"
#include "foundation/core/collections/ArrayExtQueries.h"
