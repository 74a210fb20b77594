#version 330

// Tints the visible parts of a texture towards u_color by u_intensity.
in vec2 fragTexCoord;
in vec4 fragColor;

uniform sampler2D tex;
uniform vec4 u_color;
uniform float u_intensity;

out vec4 finalColor;

void main() {
    vec4 texel = texture(tex, fragTexCoord);
    finalColor = texel.a > 0.0 ? mix(texel, u_color, u_intensity) : texel;
}
