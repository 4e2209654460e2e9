#pragma once

// The SDL types that engine headers name only by pointer. Headers include this instead of the
// SDL headers, which are large and pull the compiler's vector intrinsics into every file; the
// source files that use SDL include the SDL headers themselves.
union SDL_Event;
struct SDL_KeyboardEvent;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
struct Mix_Chunk;
struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;
