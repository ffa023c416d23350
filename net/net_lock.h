// The one re-entrant lock both peers and the send buffer share.
#pragma once
#include "platform/thread.h"

plat::CriticalSection& NetSharedLock();
