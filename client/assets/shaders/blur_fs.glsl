// One-dimensional 9-tap Gaussian blur along direction ((1, 0) or (0, 1)).
#version 330

in vec2 fragTexCoord;
in vec4 fragColor;

uniform sampler2D tex;
uniform vec2 resolution;
uniform vec2 direction;

out vec4 finalColor;

const float weight[5] = float[](0.227, 0.194, 0.121, 0.054, 0.016);

void main() {
    vec2 stride = direction / resolution;
    vec4 sum = vec4(0.0);
    for (int i = -4; i <= 4; i++) {
        sum += texture(tex, fragTexCoord + stride * float(i)) * weight[abs(i)];
    }
    finalColor = sum;
}
