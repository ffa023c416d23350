// The text-headed sample map ("pregame.hxm") into engine layers, for the pre-game sample view.
#pragma once

class VELDRAKON;

// False when the file cannot be read or is refused (logged with file and field), or when the
// engine refuses a texture file or a layer; what the engine took before that stays with it.
bool LoadCompiledMap(VELDRAKON& engine, const char* path);
