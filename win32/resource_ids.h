// The numbers of the program's resources, shared by resources.rc and the code that loads
// them.
#pragma once

#define LUMITRAK_PICTURE_RESOURCE 100 // + the layout's Picture value
#define LUMITRAK_HEAVY_FACE_RESOURCE 200
#define LUMITRAK_HEAVY_FACE_NAME L"Lumitrak Heavy"
