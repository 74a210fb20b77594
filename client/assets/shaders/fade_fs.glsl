#version 330

// Darkens what is drawn, keeping its alpha.
in vec2 fragTexCoord;
in vec4 fragColor;

uniform sampler2D tex;

out vec4 finalColor;

void main() {
    vec4 texel = texture(tex, fragTexCoord);
    finalColor = vec4(texel.rgb * 0.55, texel.a);
}
