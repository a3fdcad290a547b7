// An empty SDL2 + OpenGL ES 3 program: opens a 540 x 960 window, clears and presents one
// frame, then exits. The least a program can do to show something. With
// --print-first-frame it prints "first frame" once the frame is swapped, as the game does.
#include <SDL2/SDL.h>
#include <GLES3/gl3.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  const bool printFirstFrame = argc > 1 && std::strcmp(argv[1], "--print-first-frame") == 0;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_Window* window = SDL_CreateWindow("empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) return 1;
  glViewport(0, 0, 540, 960);
  glClearColor(0.2f, 0.3f, 0.5f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  SDL_GL_SwapWindow(window);
  // The frame drawn, not only queued, as the game's present waits for where no display
  // holds the driver back (offscreen).
  glFinish();
  if (printFirstFrame) {
    std::fputs("first frame\n", stdout);
    std::fflush(stdout);
  }
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
