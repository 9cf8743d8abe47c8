// The DOS services of the platform: everything the libraries get in place of the control
// program and the C library's view of files.
#pragma once

#include "platform/dos/appendfile.h"
#include "platform/dos/attributes.h"
#include "platform/dos/beep.h"
#include "platform/dos/currentdir.h"
#include "platform/dos/directory.h"
#include "platform/dos/dirlock.h"
#include "platform/dos/drives.h"
#include "platform/dos/environment.h"
#include "platform/dos/file.h"
#include "platform/dos/fileops.h"
#include "platform/dos/os2def.h"
#include "platform/dos/path.h"
#include "platform/dos/session.h"
#include "platform/dos/sync.h"
