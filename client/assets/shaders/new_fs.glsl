#version 330

// Replaces the red channel with the time in seconds (u_time is in milliseconds).
in vec2 fragTexCoord;
in vec4 fragColor;

uniform sampler2D tex;
uniform float u_time;

out vec4 finalColor;

void main() {
    vec4 texel = texture(tex, fragTexCoord);
    finalColor = vec4(u_time / 1000.0, texel.g, texel.b, texel.a);
}
