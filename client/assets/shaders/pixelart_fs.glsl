#version 330

// Pixelates a card face into cells of u_grain texels.
in vec2 fragTexCoord;
in vec4 fragColor;

uniform sampler2D tex;
uniform float u_grain;

out vec4 finalColor;

const float renderWidth = 256.0;
const float renderHeight = 392.0;

void main() {
    float dx = u_grain / renderWidth;
    float dy = u_grain / renderHeight;
    vec2 uv = vec2(dx * round(fragTexCoord.x / dx), dy * round(fragTexCoord.y / dy));
    finalColor = texture(tex, uv);
}
