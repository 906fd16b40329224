// The one translation unit that compiles stb_image and stb_image_write for the whole engine.
// Other files include the headers without the IMPLEMENTATION macros.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#include <stb_image_write.h>
